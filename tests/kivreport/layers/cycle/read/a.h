#include "read/b.h"
