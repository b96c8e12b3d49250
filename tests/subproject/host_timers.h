/* A library of the host project, timed with KivTiming inside. */
#ifndef HOST_TIMERS_H_
#define HOST_TIMERS_H_

/* Times a little work and appends a report block titled "Host library" to
 * the file `fileName`. */
void HostTimedWork(const char* fileName);

#endif /* HOST_TIMERS_H_ */
