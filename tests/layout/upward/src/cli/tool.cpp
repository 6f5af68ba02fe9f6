#include "slip/record.h"
#include "widgets/field.h"
