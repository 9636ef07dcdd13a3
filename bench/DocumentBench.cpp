// Cost of the settings document: building it with its defaults, a validating setter reached by
// configuration key, and one pass over every value (what the writer and the screens do).
#include <benchmark/benchmark.h>

#include <string>

#include "document/CloneSoftDoc.h"

namespace pelion {
namespace {

void ConstructWithDefaults(benchmark::State& state) {
    for (auto _ : state) {
        CloneSoftDoc doc;
        benchmark::DoNotOptimize(doc.GetTac(0));
    }
}
BENCHMARK(ConstructWithDefaults);

void ApplyDefaultsAgain(benchmark::State& state) {
    CloneSoftDoc doc;
    for (auto _ : state) {
        doc.ApplyDefaults();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ApplyDefaultsAgain);

void SetterByKey(benchmark::State& state) {
    CloneSoftDoc doc;
    const std::u16string values[] = {u"12", u"345"};
    int turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.SetValueByKey(u"id_01_250", values[turn]));
        turn ^= 1;
    }
}
BENCHMARK(SetterByKey);

void PassOverEveryValue(benchmark::State& state) {
    CloneSoftDoc doc;
    for (auto _ : state) {
        size_t total = 0;
        for (int position = 0; position < kSettingCount; ++position) {
            const SettingId id = SettingIdAt(position);
            const SettingDef& def = GetSettingDef(id);
            for (int slot = 0; slot < def.ElementCount(); ++slot) {
                total += doc.GetValue(id, 0, ElementIndexAt(def, slot)).size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(PassOverEveryValue);

}  // namespace
}  // namespace pelion
