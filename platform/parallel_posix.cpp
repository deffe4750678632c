// The parts of a job on POSIX threads, one per core, started per call: a frame's job runs once and
// takes milliseconds, so starting a thread (tens of microseconds) costs little against it. A part
// whose thread cannot be started runs on the calling thread instead, so the job always completes.
// Leans on platform/parallel.h and pthreads.
#include "platform/parallel.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>

namespace {

struct Part {
  ParallelJob job;
  void* context;
  int part;
  int parts;
  pthread_t thread;
  bool started;
};

void* run_part(void* argument) {
  Part* p = static_cast<Part*>(argument);
  p->job(p->part, p->parts, p->context);
  return nullptr;
}

}  // namespace

int parallel_parts() {
  static const int parts = std::clamp(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), 1, PARALLEL_MAX);
  return parts;
}

void run_on_all_cores(ParallelJob job, void* context) {
  int parts = parallel_parts();
  Part helpers[PARALLEL_MAX];
  for (int part = 1; part < parts; part++) {
    helpers[part] = Part{job, context, part, parts, {}, false};
    helpers[part].started = pthread_create(&helpers[part].thread, nullptr, run_part, &helpers[part]) == 0;
  }
  job(0, parts, context);
  for (int part = 1; part < parts; part++) {
    if (helpers[part].started)
      pthread_join(helpers[part].thread, nullptr);
    else
      run_part(&helpers[part]);
  }
}
