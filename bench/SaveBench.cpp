// The save record's round trip (serialise and deserialise the full record, every member away
// from its default and lists of 50 entries, in memory) beside the .NET binary formatter under
// Mono doing the same, timed inside its own process; and one complete safe save to disk
// (write, flush, rename). The goal: at least 30 times faster per round trip than the peer,
// shown as the counter x_faster_than_peer.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/save/SaveDataCodec.h"
#include "core/save/SaveDataFunctions.h"
#include "tests/core/save/SaveVariants.h"

namespace {

using Helpers::SaveDataCodec;

double g_peerNanoseconds = 0.0;

// The peer runs its own warm-up and timing loop and prints "ns_per_roundtrip=N bytes=M"
void BM_PeerBinaryFormatterRoundTrip(benchmark::State& state) {
#ifdef SAVE_PEER
    for (auto _ : state) {
        std::string command = std::string("'") + SAVE_PEER_MONO + "' '" + SAVE_PEER + "' bench 20000";
        FILE* pipe = popen(command.c_str(), "r");
        double ns = 0.0;
        long bytes = 0;
        if (!pipe || std::fscanf(pipe, "ns_per_roundtrip=%lf bytes=%ld", &ns, &bytes) != 2) {
            if (pipe) pclose(pipe);
            state.SkipWithError("the Mono peer did not report a time");
            return;
        }
        pclose(pipe);
        g_peerNanoseconds = ns;
        state.SetIterationTime(ns * 1e-9);
        state.counters["ns_per_roundtrip"] = ns;
        state.counters["bytes"] = static_cast<double>(bytes);
    }
#else
    state.SkipWithError("Mono (mcs, mono) was not found when the build was configured");
#endif
}
BENCHMARK(BM_PeerBinaryFormatterRoundTrip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SaveRoundTrip(benchmark::State& state) {
    const auto record = SaveTests::FullRecord();
    std::vector<uint8_t> buffer;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SaveDataCodec::Write(record, buffer);
        auto back = SaveDataCodec::Read(buffer);
        benchmark::DoNotOptimize(back);
    }
    double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                static_cast<double>(state.iterations());
    state.counters["ns_per_roundtrip"] = ns;
    state.counters["bytes"] = static_cast<double>(buffer.size());
    if (g_peerNanoseconds > 0.0) state.counters["x_faster_than_peer"] = g_peerNanoseconds / ns;
}
BENCHMARK(BM_SaveRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_SaveWrite(benchmark::State& state) {
    const auto record = SaveTests::FullRecord();
    std::vector<uint8_t> buffer;
    for (auto _ : state) {
        SaveDataCodec::Write(record, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMicrosecond);

void BM_SaveRead(benchmark::State& state) {
    const std::vector<uint8_t> bytes = SaveDataCodec::Write(SaveTests::FullRecord());
    for (auto _ : state) benchmark::DoNotOptimize(SaveDataCodec::Read(bytes));
}
BENCHMARK(BM_SaveRead)->Unit(benchmark::kMicrosecond);

// What the game pays each time it writes the file: a temporary file flushed to disk, the
// previous file checked and kept as the backup, the rename and the folder's flush
void BM_SafeSave(benchmark::State& state) {
    auto folder = std::filesystem::temp_directory_path() / ("slashway-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string file = (folder / "Slashway.dat").string();
    auto record = SaveTests::FullRecord();
    for (auto _ : state) {
        ++record.m_coins;
        if (!Helpers::SaveDataFunctions::Save(record, folder.string(), file)) state.SkipWithError("the save failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SafeSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
