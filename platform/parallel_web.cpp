// The parts of a job in a web page, all on its one thread: threads need a page isolated across
// origins, which a plain static web server does not give.
// Leans on platform/parallel.h only.
#include "platform/parallel.h"

void run_on_all_cores(ParallelJob job, void* context) { job(0, 1, context); }

int parallel_parts() { return 1; }
