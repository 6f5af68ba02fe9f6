#include <QWidget>
#include "slip/record.h"
