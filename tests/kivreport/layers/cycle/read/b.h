#include "read/a.h"
