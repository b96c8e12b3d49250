// A fixture of the static export check: an archive that defines the seven
// entry points and also a global outside the namespace kiv, which the check
// must name.
extern "C" {
void KivStartTiming() {}
void KivStopTiming() {}
void KivStartTimer(const char*) {}
void KivStopTimer(const char*) {}
double KivGetElapsedTime(const char*) { return 0.0; }
void KivReportElapsedTime(const char*, const char*, int) {}
void KivClearTiming() {}
}

int LeakedHelper(int x) { return x + 1; }
