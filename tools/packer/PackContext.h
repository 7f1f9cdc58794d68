#pragma once

#include "tools/packer/SourceFile.h"

#include <functional>
#include <map>
#include <mutex>
#include <set>

struct PackOptions
{
    std::filesystem::path Content;
    std::filesystem::path Output;
    std::filesystem::path Cache;      // Slow results, shared between checkouts. It may be deleted at any time.
    std::filesystem::path Code;       // The packer's own sources, on which cached results depend.
    std::set<std::string_view> Steps; // The steps to run, by name; all of them when empty.
    unsigned Jobs = 0;                // How many jobs run at once; one for each core when 0.
    // Hears what the content may want to mend but that does not stop the packing; nobody does when empty.
    std::function<void(const std::string&)> Warn;
};

struct PackedFile
{
    std::string Bytes;
    SourceLine Origin;
};

// The files of a bundle by path, extension included.
using PackedBundle = std::map<std::string, PackedFile, std::less<>>;

// What the steps of one run share: the sources, the bundles being filled and the errors.
// `Emit`, `Error` and `Cached` may be called from several threads.
class PackContext
{
public:
    explicit PackContext(PackOptions options);

    const PackOptions& Options() const { return mOptions; }

    // The files at any depth below a folder of the content, in path order; all of them when `extension` is empty.
    std::vector<SourceFile> Sources(std::string_view folder, std::string_view extension = {}) const;

    // Runs `job` for 0 to count - 1, `Options().Jobs` at a time. A `ContentError` is reported and ends only its own
    // job.
    void InParallel(size_t count, const std::function<void(size_t)>& job);
    // The same for each of `Sources(folder, extension)`; any exception is reported against the file.
    void ForEachSource(std::string_view folder, std::string_view extension,
                       const std::function<void(const SourceFile&)>& job);

    void Emit(std::string_view bundle, std::string path, std::string bytes, SourceLine origin);
    // Emits into each bundle of a source's destination, under its prefix.
    void Emit(const Destination& target, const std::string& path, const std::string& bytes, const SourceLine& origin);

    void Error(const SourceLine& where, std::string_view problem);
    void Warn(const SourceLine& where, std::string_view problem);

    // The result of `make`, which runs only if no earlier run had the same `inputs` and the same code in
    // tools/packer/`codeFolder`.
    std::string Cached(std::string_view codeFolder, const std::vector<std::string_view>& inputs,
                       const std::function<std::string()>& make);

    // What has been emitted so far. Not for use while other threads emit.
    const std::map<std::string, PackedBundle, std::less<>>& Bundles() const { return mBundles; }
    bool Has(std::string_view bundle, std::string_view path) const;
    bool HasAnywhere(std::string_view path) const;
    // Gives an emitted file new contents, and a new path when one is given.
    void Rewrite(std::string_view bundle, std::string_view path, std::string bytes);
    void Rewrite(std::string_view bundle, std::string_view path, std::string newPath, std::string bytes);

    // Whether a copy of the bundle ships inside the application, so that it needs no download.
    bool IsPackaged(const std::string& bundle) const { return mPackaged.contains(bundle); }
    // Each as "file:line: problem", by file and line.
    std::vector<std::string> Errors() const;

private:
    void Scan(const std::filesystem::path& folder, Destination target);
    Destination ReadMarker(const SourceFile& marker);
    SourceFile Describe(const std::filesystem::path& file, Destination target) const;
    std::string CodeDigest(std::string_view codeFolder);

    PackOptions mOptions;
    std::vector<SourceFile> mSources;
    std::set<std::string> mPackaged;

    std::recursive_mutex mMutex;
    std::map<std::string, PackedBundle, std::less<>> mBundles;
    std::set<std::tuple<std::string, int, std::string>> mErrors;
    std::map<std::string, std::string, std::less<>> mCodeDigests;
};
