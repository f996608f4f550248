// The address sanitizer's defaults for every fuzz target; ASAN_OPTIONS still overrides them.
//
// quarantine_size_mb=10, as fuzzing services run their targets (the default is 256): a freed
// block is reused only after 10 MiB of later frees, a hundred inputs' worth, so a use after
// free within one input is still caught. With 256 MiB nearly every fresh 8 KiB string of the
// INI target landed on pages never touched before, and page faults were a tenth of its time.
// It is called before the sanitizer is ready, so nothing in it is instrumented.
extern "C" {

__attribute__((visibility("default"), used, no_sanitize("address", "undefined", "coverage")))
const char*
__asan_default_options() {
    return "quarantine_size_mb=10";
}
}
