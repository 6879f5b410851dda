#include "machine/local_time.h"

#include <time.h>

namespace platform {

int LocalSecondsOfDay() {
  // CLOCK_REALTIME, the clock the terminal front end also waits for the next second by.
  timespec exact{};
  ::clock_gettime(CLOCK_REALTIME, &exact);
  time_t now = exact.tv_sec;
  struct tm local {};
  ::localtime_r(&now, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace platform
