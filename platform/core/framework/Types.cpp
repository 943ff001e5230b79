// Intentionally small: the framework library needs at least one source.
#include "framework/Types.h"
