// The INI service on a large file: the reads of the start-up (every key of the settings, through
// one object) and a saved circuit's recall, on a file of about 28 MB whose keys stand at its end;
// and one key written into it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "model/saved_circuits.h"
#include "platform/ini_file.h"

namespace fs = std::filesystem;

namespace {

// A file of `sections` hand-made sections of 40 keys each, then the settings and one circuit.
class LargeIni {
public:
    explicit LargeIni(int sections) {
        std::string folder = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            std::abort();
        Folder = folder;
        Path = (Folder / "CORVANE.INI").string();
        std::ofstream out(Path, std::ios::binary);
        for (int s = 0; s < sections; ++s) {
            out << "[Notes " << s << "]\n";
            for (int k = 0; k < 40; ++k)
                out << "Key " << k << "=a value of some length that a user kept here, number " << s * 40 + k
                    << "\n";
        }
        out << "[Position]\nLeft=10\nTop=20\nHeight=600\nWidth=800\n"
               "[Options]\nExpanded=0\nLongForm=1\nFontColor=16776960\nFontName=MS Sans Serif\nFontSize=9\n"
               "ShowHints=1\nRMS=0\nResolution=Fine\n[Install]\nDirectory=\n"
               "[Circuits]\nMy Amp=1\n[My Amp]\nTube=15\nNumber of Tubes=2\nPrimary Impedance=3500\n";
    }
    ~LargeIni() { fs::remove_all(Folder); }
    LargeIni(const LargeIni&) = delete;
    LargeIni& operator=(const LargeIni&) = delete;

    fs::path Folder;
    std::string Path;
};

// About 28 MB.
constexpr int kSections = 11000;

void BM_StartUpReads(benchmark::State& state) {
    const LargeIni file(kSections);
    for (auto _ : state) {
        const TIniFile ini(file.Path);
        long sum = 0;
        for (const char* key : {"Left", "Top", "Height", "Width"})
            sum += ini.ReadInteger("Position", key, 0);
        for (const char* key : {"Expanded", "LongForm", "ShowHints", "RMS"})
            sum += ini.ReadBool("Options", key, false) ? 1 : 0;
        sum += ini.ReadInteger("Options", "FontColor", 0) + ini.ReadInteger("Options", "FontSize", 0);
        sum += static_cast<long>(ini.ReadString("Options", "FontName", "").size() +
                                 ini.ReadString("Options", "Resolution", "").size() +
                                 ini.ReadString("Install", "Directory", "").size());
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file.Path)));
}
BENCHMARK(BM_StartUpReads)->Unit(benchmark::kMillisecond);

void BM_RecallReads(benchmark::State& state) {
    const LargeIni file(kSections);
    for (auto _ : state) {
        const TIniFile ini(file.Path);
        const SavedCircuit circuit = ReadSavedCircuit(ini, "My Amp");
        benchmark::DoNotOptimize(circuit.Tube);
    }
}
BENCHMARK(BM_RecallReads)->Unit(benchmark::kMillisecond);

void BM_OneKeyWritten(benchmark::State& state) {
    const LargeIni file(kSections);
    long left = 0;
    for (auto _ : state) {
        TIniFile ini(file.Path);
        ini.WriteInteger("Position", "Left", ++left);
    }
}
BENCHMARK(BM_OneKeyWritten)->Unit(benchmark::kMillisecond);

} // namespace
