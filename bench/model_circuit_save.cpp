// A circuit saved into a large CIRCUITS.INI: the list entry and the 14 keys of one circuit,
// written into a file of 1, 16 and 40 MB of other circuits. The save overwrites the same circuit
// at every turn, so the file keeps its size.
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

// A saved-circuits file of about `megabytes` MB: the list of names, then one full section for
// each name.
class LargeCircuitsFile {
public:
    explicit LargeCircuitsFile(int megabytes) {
        std::string folder = (fs::temp_directory_path() / "corvane-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            std::abort();
        Folder = folder;
        Path = (Folder / "CIRCUITS.INI").string();
        const std::string section = "Description=a circuit that a user kept for later\nTube=15\n"
                                    "Number of Tubes=2\nTransformer=40\nBias Method=Cathode\n"
                                    "Heater Voltage=1\nCenter-Tapped=0\nPS Type=1\nInput Voltage=12\n"
                                    "Idle Current=65\nB+ Voltage=420\nCathode Resistor=390\n"
                                    "Primary Resistance=180\nPrimary Impedance=3500\n";
        const long circuits = static_cast<long>(megabytes) * 1024 * 1024 /
                              static_cast<long>(section.size() + 2 * sizeof("[Circuit 000000]"));
        std::ofstream out(Path, std::ios::binary);
        out << "[Circuits]\n";
        for (long i = 0; i < circuits; ++i)
            out << "Circuit " << i << "=1\n";
        for (long i = 0; i < circuits; ++i)
            out << "\n[Circuit " << i << "]\n" << section;
    }
    ~LargeCircuitsFile() { fs::remove_all(Folder); }
    LargeCircuitsFile(const LargeCircuitsFile&) = delete;
    LargeCircuitsFile& operator=(const LargeCircuitsFile&) = delete;

    fs::path Folder;
    std::string Path;
};

void BM_CircuitSaved(benchmark::State& state) {
    const LargeCircuitsFile file(static_cast<int>(state.range(0)));
    SavedCircuit circuit;
    circuit.Description = "the one being saved";
    long turn = 0;
    for (auto _ : state) {
        circuit.IdleCurrent = std::to_string(50 + ++turn % 40);
        TIniFile ini(file.Path);
        WriteSavedCircuit(ini, "My Amp", circuit);
    }
    state.counters["MB"] = static_cast<double>(fs::file_size(file.Path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_CircuitSaved)->Arg(1)->Arg(16)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace
