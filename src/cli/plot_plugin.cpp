/*
 * Finds and loads the plot plugin. PlotPluginCandidates builds an ordered list of paths without
 * repeats. LoadPlotPlugin takes the first of them that is a regular file, opens it with dlopen,
 * checks the version string the module exports against the caller's, and returns the module's
 * entry function. Each failure writes one sentence into `why` and returns an empty writer.
 * ExecutableDir supplies the folder that the first two candidates are built from.
 */
#include "cli/plot_plugin.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace plexwarp::cli {

namespace fs = std::filesystem;

std::vector<std::string> PlotPluginCandidates(const std::string& executableDir,
                                              const std::string& relativeDir,
                                              const std::string& installDir) {
  std::vector<std::string> candidates;
  // Paths are normalised before they are compared, so a folder reached twice is listed once; for
  // example, a relativeDir of "." adds nothing beside executableDir.
  const auto add = [&candidates](const fs::path& dir) {
    const std::string path = (dir / kPlotPluginFile).lexically_normal().string();
    for (const std::string& known : candidates)
      if (known == path) return;
    candidates.push_back(path);
  };
  if (!executableDir.empty()) {
    add(executableDir);
    if (!relativeDir.empty()) add(fs::path(executableDir) / relativeDir);
  }
  if (!installDir.empty()) add(installDir);
  return candidates;
}

PlotWriter LoadPlotPlugin(const std::vector<std::string>& candidates, const std::string& version,
                          std::string& why) {
  std::error_code error;
  const std::string* found = nullptr;
  // A path whose check fails, with the error code set, counts as absent; the error_code overload
  // keeps is_regular_file from throwing.
  for (const std::string& path : candidates)
    if (fs::is_regular_file(path, error)) {
      found = &path;
      break;
    }
  if (!found) {
    why = std::string("the plotting part ") + kPlotPluginFile + " is not installed (looked for";
    for (size_t i = 0; i < candidates.size(); ++i)
      why += (i == 0 ? " " : ", ") + candidates[i];
    why += ")";
    return {};
  }
  // Loaded once for the run and never unloaded: Qt keeps state until the process ends.
  void* handle = dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    why = "cannot load the plotting part " + *found + ": " + (reason ? reason : "unknown error");
    return {};
  }
  // Both exported names must resolve. The version is read as a C string, and the entry is cast to
  // the type that the static assertion beside the plugin's definition pins down.
  const auto* built = static_cast<const char*>(dlsym(handle, kPlotPluginVersion));
  const auto entry = reinterpret_cast<PlotPluginEntry>(dlsym(handle, kPlotPluginEntry));
  if (!built || !entry) {
    why = "the plotting part " + *found + " is not a plexwarp-cli plot plugin";
    return {};
  }
  if (version != built) {
    why = "the plotting part " + *found + " belongs to plexwarp-cli " + built + ", not " + version;
    return {};
  }
  return entry;
}

std::string ExecutableDir() {
  std::error_code error;
  // On a read error the result is empty, and PlotPluginCandidates then offers only the install
  // folder.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path().string();
}

} // namespace plexwarp::cli
