# The names the shared library exports, and nothing else: the seven entry
# points. Both export checks (ELF and DLL) read this one list.
set(expected
  KivClearTiming KivGetElapsedTime KivReportElapsedTime KivStartTimer
  KivStartTiming KivStopTimer KivStopTiming)
