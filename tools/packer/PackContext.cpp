/*
 * Holds the state of one packing run. Construction walks the content folder once and gives each
 * file the destination set by its nearest marker, so the source list is fixed before a step runs.
 * Steps then read the sources, in parallel if they wish, and fill the bundle map through `Emit`,
 * while problems gather in a sorted set instead of stopping the run. One recursive mutex guards
 * bundles, errors and code digests, but the plain readers take no lock, so they belong between the
 * parallel parts.
 */
#include "tools/packer/PackContext.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/PackedContent.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include <fmt/format.h>

namespace fs = std::filesystem;

namespace
{
constexpr std::string_view kMarkerName = "bundle.txt";
constexpr std::string_view kShownRoot = "content/";

// The order of a directory iterator is unspecified; the set sorts it, so sources and code digests
// are visited in the same order on each run.
std::set<fs::path> SortedEntries(const fs::path& folder)
{
    if (!fs::is_directory(folder))
        return {};
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}
} // namespace

PackContext::PackContext(PackOptions options) : mOptions(std::move(options))
{
    if (fs::is_directory(mOptions.Content))
        Scan(mOptions.Content, {});
    else
        Error({mOptions.Content.string()}, "no such folder");
}

void PackContext::Scan(const fs::path& folder, Destination target)
{
    // A marker replaces the inherited destination whole: one that holds only a prefix line also
    // drops the bundles named further up. `target` is a copy, so sibling folders are unaffected.
    if (fs::exists(folder / kMarkerName))
        target = ReadMarker(Describe(folder / kMarkerName, {}));

    for (const fs::path& entry : SortedEntries(folder))
    {
        const std::string name = entry.filename().string();
        if (name.starts_with('.') || name.ends_with('~') || name == kMarkerName || name == "README.md")
            continue;
        if (fs::is_directory(entry))
            Scan(entry, target);
        else
            mSources.push_back(Describe(entry, target));
    }
}

Destination PackContext::ReadMarker(const SourceFile& marker)
{
    Destination target;
    bool isPackaged = false;
    for (const auto& [where, words] : marker.ReadWordLines())
    {
        if (words[0] == "bundle" && words.size() > 1)
            target.Bundles.assign(words.begin() + 1, words.end());
        else if (words[0] == "prefix" && words.size() == 2)
            target.Prefix = words[1];
        else if (words[0] == "packaged" && words.size() == 1)
            isPackaged = true;
        else
            Error(where, "expected \"bundle NAME...\", \"prefix PATH/\" or \"packaged\"");
    }
    // Done after the loop, so "packaged" may stand before or after the "bundle" line.
    if (isPackaged)
        mPackaged.insert(target.Bundles.begin(), target.Bundles.end());
    return target;
}

SourceFile PackContext::Describe(const fs::path& file, Destination target) const
{
    return {file, std::string(kShownRoot) + file.lexically_relative(mOptions.Content).generic_string(),
            std::move(target)};
}

std::vector<SourceFile> PackContext::Sources(std::string_view folder, std::string_view extension) const
{
    // The closing slash keeps "art" from matching "content/artists/a.xml".
    const std::string start = fmt::format("{}{}/", kShownRoot, folder);
    std::vector<SourceFile> sources;
    std::ranges::copy_if(mSources, std::back_inserter(sources), [&](const SourceFile& source) {
        return source.Path.starts_with(start) && source.Path.ends_with(extension);
    });
    return sources;
}

void PackContext::InParallel(size_t count, const std::function<void(size_t)>& job)
{
    // The workers share this counter, and each `next++` claims an index that no other worker gets,
    // so a slow job holds up just its own worker.
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t index = next++; index < count; index = next++)
        {
            try
            {
                job(index);
            }
            catch (const ContentError& error)
            {
                Error(error.Where, error.what());
            }
        }
    };

    const unsigned jobs = mOptions.Jobs > 0 ? mOptions.Jobs : std::max(1u, std::thread::hardware_concurrency());
    // Three jobs on eight cores start three workers, and a count of 0 starts none.
    std::vector<std::future<void>> workers(std::min<size_t>(count, jobs));
    for (auto& worker : workers)
        worker = std::async(std::launch::async, work);
    // An exception other than `ContentError` ends its worker and is rethrown here. The remaining
    // futures come from `std::async` and wait for their threads when destroyed, so `next` and
    // `job` outlive the workers.
    for (auto& worker : workers)
        worker.get();
}

void PackContext::ForEachSource(std::string_view folder, std::string_view extension,
                                const std::function<void(const SourceFile&)>& job)
{
    const std::vector<SourceFile> sources = Sources(folder, extension);
    InParallel(sources.size(), [&](size_t index) {
        try
        {
            job(sources[index]);
        }
        catch (const ContentError&)
        {
            // Passed on for `InParallel` to report, since it can carry an exact line where the
            // handler below knows only the file.
            throw;
        }
        catch (const std::exception& error)
        {
            Error(sources[index].At(), error.what());
        }
    });
}

void PackContext::Emit(std::string_view bundle, std::string path, std::string bytes, SourceLine origin)
{
    if (!PackedContent::IsSafeBundleName(bundle))
        return Error(origin, fmt::format("\"{}\" cannot be the name of a bundle", bundle));

    // The mutex has to be recursive, as `Error` below locks it again. On a repeated path
    // `try_emplace` keeps the first file, whose origin the message names.
    const std::scoped_lock lock(mMutex);
    const auto [file, isNew] = mBundles[std::string(bundle)].try_emplace(std::move(path), std::move(bytes), origin);
    if (!isNew)
        Error(origin,
              fmt::format("bundle \"{}\" already has {}, from {}", bundle, file->first, file->second.Origin.Text()));
}

void PackContext::Emit(const Destination& target, const std::string& path, const std::string& bytes,
                       const SourceLine& origin)
{
    if (target.Bundles.empty())
        Error(origin, fmt::format("no {} in its folder or above names its bundle", kMarkerName));
    // The prefix is joined as it stands: "ui/" and "star.png" give "ui/star.png", while "ui" would
    // give "uistar.png".
    for (const std::string& bundle : target.Bundles)
        Emit(bundle, target.Prefix + path, bytes, origin);
}

void PackContext::Error(const SourceLine& where, std::string_view problem)
{
    const std::scoped_lock lock(mMutex);
    mErrors.emplace(where.File, where.Line, problem);
}

void PackContext::Warn(const SourceLine& where, std::string_view problem)
{
    const std::scoped_lock lock(mMutex);
    // Called under the lock, so warnings from several threads reach the listener one at a time.
    if (mOptions.Warn)
        mOptions.Warn(fmt::format("{}: {}", where.Text(), problem));
}

std::vector<std::string> PackContext::Errors() const
{
    std::vector<std::string> errors;
    for (const auto& [file, line, problem] : mErrors)
        errors.push_back(fmt::format("{}: {}", SourceLine{file, line}.Text(), problem));
    return errors;
}

std::string PackContext::Cached(std::string_view codeFolder, const std::vector<std::string_view>& inputs,
                                const std::function<std::string()>& make)
{
    std::string digests = CodeDigest(codeFolder);
    // Hashing each input apart keeps the boundaries: "ab", "c" and "a", "bc" get different keys.
    // `make` must depend on nothing but the inputs and the code folder, or a stale result comes
    // back.
    for (const std::string_view input : inputs)
        digests += Crypto::Md5Hex(input);

    const fs::path file = mOptions.Cache / codeFolder / Crypto::Md5Hex(digests);
    if (std::optional<std::string> known = Files::TryRead(file))
        return std::move(*known);

    // No lock is held here, so other threads go on meanwhile; two that miss the same key both run
    // `make`.
    std::string result = make();
    Files::WriteAtomically(file, result);
    return result;
}

std::string PackContext::CodeDigest(std::string_view codeFolder)
{
    const std::scoped_lock lock(mMutex);
    const auto [digest, isNew] = mCodeDigests.try_emplace(std::string(codeFolder));
    // Computed once per folder and run, under the lock so that no other thread sees a half-built
    // digest. Each file is hashed together with the digest so far; subfolders are not entered.
    if (isNew)
        for (const fs::path& file : SortedEntries(mOptions.Code / codeFolder))
            if (fs::is_regular_file(file))
                digest->second = Crypto::Md5Hex(digest->second + Files::Read(file));
    return digest->second;
}

bool PackContext::Has(std::string_view bundle, std::string_view path) const
{
    const auto files = mBundles.find(bundle);
    return files != mBundles.end() && files->second.contains(path);
}

bool PackContext::HasAnywhere(std::string_view path) const
{
    return std::ranges::any_of(mBundles, [&](const auto& bundle) { return bundle.second.contains(path); });
}

void PackContext::Rewrite(std::string_view bundle, std::string_view path, std::string bytes)
{
    const std::scoped_lock lock(mMutex);
    // `at` throws when the bundle or path was never emitted. `Origin` stays, so later errors still
    // point at the source.
    mBundles.at(std::string(bundle)).at(std::string(path)).Bytes = std::move(bytes);
}

void PackContext::Rewrite(std::string_view bundle, std::string_view path, std::string newPath, std::string bytes)
{
    const std::scoped_lock lock(mMutex);
    PackedBundle& files = mBundles.at(std::string(bundle));
    // Map keys are const, so a new path needs the node taken out of the map; the file travels with
    // it, origin included. `path` must be in the bundle.
    auto old = files.extract(files.find(path));
    old.mapped().Bytes = std::move(bytes);
    old.key() = std::move(newPath);
    if (!files.insert(std::move(old)).inserted)
        throw std::logic_error(fmt::format("bundle {} has {} already", bundle, old.key()));
}
