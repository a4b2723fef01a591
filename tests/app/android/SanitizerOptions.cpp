// Under AddressSanitizer the JVM needs two allowances: it handles SIGSEGV
// itself (null checks, safepoints), and it keeps memory allocated at exit
// on purpose. Leaks in the JDK's own libraries are suppressed; leaks in the
// game or the bridge are still reported.
#ifdef PM_TEST_UNDER_ASAN
extern "C" const char* __asan_default_options() { return "handle_segv=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libjli.so\n"
           "leak:libzip.so\n"
           "leak:libnio.so\n"
           "leak:libnet.so\n";
}
#endif

// Under ThreadSanitizer the same: the JVM's SIGSEGV is its own (TSan would
// call it a crash), and the races between the JVM's own threads are
// suppressed by the file beside this one.
#ifdef PM_TEST_UNDER_TSAN
extern "C" const char* __tsan_default_options() { return "handle_segv=0:suppressions=" PM_TEST_TSAN_SUPPRESSIONS; }
#endif
