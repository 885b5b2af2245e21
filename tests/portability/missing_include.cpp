// Each case calls what one header declares; built with -DCASE=n, and with
// -DWITH_INCLUDE also the header. The portable configuration must refuse
// every case without its header, and the GNU extensions even with it.
#if CASE == 1
#ifdef WITH_INCLUDE
#include <time.h>
#endif
int main() {
  timespec now{};
  return clock_gettime(CLOCK_MONOTONIC, &now);
}
#elif CASE == 2
#ifdef WITH_INCLUDE
#include <pthread.h>
#endif
int main() {
  pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
  return pthread_mutex_lock(&mutex);
}
#elif CASE == 3
#ifdef WITH_INCLUDE
#include <ctype.h>
#endif
int main() { return isascii('a') ? 0 : 1; }
#elif CASE == 4
#ifdef WITH_INCLUDE
#include <locale.h>
#endif
int main() { return setlocale(LC_ALL, "C") == nullptr; }
#elif CASE == 5
#ifdef WITH_INCLUDE
#include <stdarg.h>
#endif
int sum(int count, ...) {
  va_list numbers;
  va_start(numbers, count);
  int total = 0;
  for (int i = 0; i < count; ++i) total += va_arg(numbers, int);
  va_end(numbers);
  return total;
}
int main() { return sum(2, 1, -1); }
#elif CASE == 6  // GNU: a copy that returns its end
#ifdef WITH_INCLUDE
#include <string.h>
#endif
int main() {
  char to[2];
  return mempcpy(to, "a", 2) == to;
}
#elif CASE == 7  // GNU: access checked with the effective ids
#ifdef WITH_INCLUDE
#include <unistd.h>
#endif
int main() { return euidaccess("/", R_OK); }
#endif
