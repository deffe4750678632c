// The parts of a job on a pool of POSIX threads, one per core beside the caller's, started on the
// first call and kept for the rest of the run: the eye shares a job out every frame, and starting
// threads for each would cost the frame their start-up and their fresh stacks' page faults. A
// thread that cannot be started leaves its part to the calling thread, so every job completes.
// Leans on platform/parallel.h and pthreads.
#include "platform/parallel.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace {

// The job in hand and how far it has got, guarded by `lock`. Calls come from one thread at a time.
struct Pool {
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t job_posted = PTHREAD_COND_INITIALIZER;
  pthread_cond_t parts_done = PTHREAD_COND_INITIALIZER;
  bool started = false;
  int workers = 0;  // threads running; worker k takes part k + 1
  ParallelJob job = nullptr;
  void* context = nullptr;
  unsigned long round = 0;  // counts the jobs posted, so a worker knows a new one from the last
  int unfinished = 0;       // the workers' parts of the current job still running
};

Pool pool;

void* work(void* argument) {
  int part = (int)(intptr_t)argument;
  int parts = parallel_parts();
  unsigned long done = 0;
  pthread_mutex_lock(&pool.lock);
  for (;;) {
    while (pool.round == done) pthread_cond_wait(&pool.job_posted, &pool.lock);
    done = pool.round;
    ParallelJob job = pool.job;
    void* context = pool.context;
    pthread_mutex_unlock(&pool.lock);
    job(part, parts, context);
    pthread_mutex_lock(&pool.lock);
    if (--pool.unfinished == 0) pthread_cond_signal(&pool.parts_done);
  }
  return nullptr;
}

void start_pool() {
  pool.started = true;
  for (int part = 1; part < parallel_parts(); part++) {
    pthread_t thread;
    if (pthread_create(&thread, nullptr, work, (void*)(intptr_t)part) != 0) break;
    pthread_detach(thread);
    pool.workers++;
  }
}

}  // namespace

int parallel_parts() {
  static const int parts = std::clamp(static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)), 1, PARALLEL_MAX);
  return parts;
}

void run_on_all_cores(ParallelJob job, void* context) {
  int parts = parallel_parts();
  pthread_mutex_lock(&pool.lock);
  if (!pool.started) start_pool();
  int workers = pool.workers;
  if (workers > 0) {
    pool.job = job;
    pool.context = context;
    pool.unfinished = workers;
    pool.round++;
    pthread_cond_broadcast(&pool.job_posted);
  }
  pthread_mutex_unlock(&pool.lock);
  job(0, parts, context);
  for (int part = workers + 1; part < parts; part++) job(part, parts, context);
  if (workers == 0) return;
  pthread_mutex_lock(&pool.lock);
  while (pool.unfinished > 0) pthread_cond_wait(&pool.parts_done, &pool.lock);
  pthread_mutex_unlock(&pool.lock);
}
