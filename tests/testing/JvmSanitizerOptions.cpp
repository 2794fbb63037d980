// Built into every suite that starts a Java VM (dorvanel_jvm_test_suite), so that runs outside
// ctest get the same sanitizer options as ctest's environment gives them.

// The VM takes SIGSEGV for its own null checks; the address sanitizer must leave it the signal.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:detect_leaks=0:allow_user_segv_handler=1";
}
