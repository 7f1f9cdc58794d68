#include "core/assets/BundleList.h"
#include "core/data/LanguageBundles.h"
#include "core/text/LocalizationBase.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Package.h"
#include "engine/io/PackedContent.h"

#include <benchmark/benchmark.h>
#include <lzma.h>
#include <map>
#include <set>
#include <zip.h>

namespace
{
// The bundles of each language's pictures with text, of which a player fetches the one of the language chosen.
struct LanguageBundleSizes
{
    double Largest = 0;
    double All = 0;
};

LanguageBundleSizes MeasureLanguageBundles(const std::string& list)
{
    LanguageBundleSizes sizes;
    for (const SupportedLanguage language : EnumValues<SupportedLanguage>())
    {
        LocalizationBase::SetLanguage(language);
        for (const BundleVersion& bundle : BundleLists::Parse(list).value_or(BundleList()))
            if (bundle.Name == LanguageBundles::Of(language))
            {
                sizes.Largest = std::max(sizes.Largest, static_cast<double>(bundle.Size));
                sizes.All += bundle.Size;
            }
    }
    return sizes;
}

// The bound a download can reach: its files end to end, compressed as one stream at xz's strongest setting.
double CompressedAsAWhole(const std::string& files)
{
    std::string packed(lzma_stream_buffer_bound(files.size()), '\0');
    size_t size = 0;
    if (lzma_easy_buffer_encode(9 | LZMA_PRESET_EXTREME, LZMA_CHECK_CRC64, nullptr,
                                reinterpret_cast<const uint8_t*>(files.data()), files.size(),
                                reinterpret_cast<uint8_t*>(packed.data()), &size, packed.size()) != LZMA_OK)
        return 0;
    return static_cast<double>(size);
}

// Each stored file of a bundle once, as the game reads it.
std::string FilesOf(const std::filesystem::path& file)
{
    const auto package = Package::OpenZip(file.filename().string(), file);
    std::set<std::string> seen;
    std::string files;
    for (const std::string& path : package->Paths())
        if (std::string bytes = package->Read(path).value(); seen.insert(Crypto::Md5Hex(bytes)).second)
            files += bytes;
    return files;
}

// Goal: a first start downloads at most 28 MB, and at most 1.05 times its files compressed as one stream. It counts
// what the patch fetches for a new profile, which starts in English: every bundle of the current illustration style and
// of English that does not ship inside the application. The make-up is by the stored files' kinds, at their size inside
// the archives; "other" is the archives' own directories and the alias lists, and "grouped" the files that compress
// together. "language MB" is the most that the language chosen afterwards adds, and "every language MB" what the first
// start would weigh with the pictures of all of them, as it did while they lay in the ordinary bundles. "whole MB" is
// the same files compressed as one stream, and "of whole" the download's ratio to it.
void FirstStartDownload(benchmark::State& state)
{
    const PackedContent content = PackedContent::Installed();
    const std::string list = Files::Read(content.CdnFolder() / PackedContent::kListName);
    const LanguageBundleSizes languages = MeasureLanguageBundles(list);
    LocalizationBase::SetLanguage(SupportedLanguage::EN);
    const auto listed = BundleLists::Parse(list);
    const auto packaged =
        BundleLists::Parse(Files::TryRead(content.PackageFolder() / PackedContent::kListName).value_or("{}"));
    if (!listed || !packaged)
        return state.SkipWithError("The content's lists cannot be read");

    double total = 0;
    std::map<std::string, double> byKind;
    std::string files;
    for (auto _ : state)
    {
        total = 0;
        byKind.clear();
        files.clear();
        for (const BundleVersion& bundle : *listed)
        {
            if (std::ranges::any_of(*packaged, [&](const BundleVersion& copy) { return copy.Hash == bundle.Hash; }))
                continue;
            const std::filesystem::path file = content.CdnFolder() / bundle.Name;
            total += bundle.Size;
            std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr),
                                                                   zip_discard);
            if (!archive)
                return state.SkipWithError("A bundle is no archive");
            double entries = 0;
            for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index)
            {
                zip_stat_t stat;
                zip_stat_index(archive.get(), index, 0, &stat);
                const std::string name = stat.name;
                const bool isGroup = name.starts_with(Package::kGroupPrefix) || name == Package::kGroupList;
                const std::string kind = name == Package::kAliasList ? "other"
                                         : isGroup                   ? "grouped"
                                                                     : std::filesystem::path(name).extension().string();
                byKind[kind] += static_cast<double>(stat.comp_size);
                entries += static_cast<double>(stat.comp_size);
            }
            byKind["other"] += bundle.Size - entries;
            files += FilesOf(file);
        }
    }
    const double whole = CompressedAsAWhole(files);
    state.counters["MB"] = total / 1e6;
    state.counters["whole MB"] = whole / 1e6;
    state.counters["of whole"] = whole > 0 ? total / whole : 0;
    state.counters["language MB"] = languages.Largest / 1e6;
    state.counters["every language MB"] = (total + languages.All) / 1e6;
    for (const auto& [kind, bytes] : byKind)
        if (bytes >= 0.01e6)
            state.counters[kind + " MB"] = bytes / 1e6;
}
BENCHMARK(FirstStartDownload)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
