// The process-wide current thread context.
#include "ThreadCtx.h"

namespace vt {

ThreadCtx* tctx = nullptr;

}  // namespace vt
