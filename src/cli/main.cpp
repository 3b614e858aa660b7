// plexwarp-cli: reads a landmark file and lists its data set.
#include <cstdio>
#include <iostream>
#include <string>

#include "core/data_list.h"
#include "core/exception.h"
#include "core/number_format.h"
#include "core/ui_hooks.h"
#include "io/lmk_reader.h"

int main(int argc, char** argv) {
  using namespace plexwarp;
  if (argc != 2) {
    std::cerr << "usage: plexwarp-cli FILE\n";
    return 2;
  }
  const std::string fileName = argv[1];
  UiHooks hooks;
  hooks.ShowErrorBox = [](const std::string& message) { std::cerr << message << "\n"; };
  InstallUiHooks(hooks);
  try {
    TextFile file = TextFile::Open(fileName);
    TdataList data;
    if (!ReadLmkFile(file, data)) {
      std::cerr << "Could not read " << fileName << "\n";
      return 1;
    }
    const AddProc add = [](const std::string& line) { std::cout << line << "\n"; };
    add(Format("Data file: %s, %d specimens", {fileName, data.Count()}));
    data.print(add, 10, 5);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
