// Splitting a frame's arithmetic over the processor's cores with one pool of threads for the run.
// Contract only; parallel_posix.cpp implements it with POSIX threads.
#pragma once

// Calls job(part, parts, context) for every part from 0 to parts - 1, spread over the calling
// thread and up to parts - 1 others (started by the first call and kept for the run), and returns
// once all have returned. Calls come from one thread at a time, never from a part. The parts must
// not write to the same memory. parts is the number of cores (1 when unknown), at most PARALLEL_MAX.
constexpr int PARALLEL_MAX = 16;
typedef void (*ParallelJob)(int part, int parts, void* context);
void run_on_all_cores(ParallelJob job, void* context);
int parallel_parts();
