// What the leak checker of the sanitizer build leaves out: a statement that finds its database
// connection broken leaves the client library's error result behind (a few hundred bytes per
// broken connection, inside libpq and libpqxx, never in our code).
extern "C" const char* __lsan_default_suppressions() { return "leak:PQmakeEmptyPGresult\n"; }
