#pragma once
// Matrix products, Kronecker product, sweep operator, LU decomposition and inverse.
// Result convention: a null result is created (Rectangular, with the comment of the routine)
// and belongs to the caller; an existing result is written into. The routines that take a pump
// pump it every 200 rows of their result (and the products pass a cancel point per block).
#include <memory>

#include "core/matrix.h"
#include "core/vect.h"
#include "core/work_pump.h"

namespace plexwarp {

void MatMultAB(const Tmatrix& A, const Tmatrix& B, std::unique_ptr<Tmatrix>& C,
               const WorkPump& pump); // A*B
void MatMultAtB(const Tmatrix& A, const Tmatrix& B, std::unique_ptr<Tmatrix>& C,
                const WorkPump& pump); // At*B
void MatMultABt(const Tmatrix& A, const Tmatrix& B, std::unique_ptr<Tmatrix>& C,
                const WorkPump& pump);                                                // A*Bt
void MatMultAtA(const Tmatrix& A, std::unique_ptr<Tmatrix>& C, const WorkPump& pump); // At*A
void MatMultAAt(const Tmatrix& A, std::unique_ptr<Tmatrix>& C, const WorkPump& pump); // A*At
void MatMultABAt(const Tmatrix& A, const Tmatrix& B, std::unique_ptr<Tmatrix>& C,
                 const WorkPump& pump); // A*B*At
void MatKron(const Tmatrix& A, const Tmatrix& B, std::unique_ptr<Tmatrix>& C);
// S = I - A (At A)^-1 At.
void MatSweep(const Tmatrix& A, std::unique_ptr<Tmatrix>& S, const WorkPump& pump);
// R = A^-1; A is left unchanged.
void MatInverse(const Tmatrix& A, std::unique_ptr<Tmatrix>& R, const WorkPump& pump);
// In-place LU decomposition of the leading n x n block; index (length n) receives the pivot
// rows, d the parity.
void LUDCMP(Tmatrix& A, int n, TiVect& index, double& d);
// Solves A x = b in place with the factors of LUDCMP.
void lubksb(const Tmatrix& A, int n, const TiVect& index, TVect& b, const WorkPump& pump);

} // namespace plexwarp
