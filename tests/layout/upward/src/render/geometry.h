#pragma once

#include "calibration/store.h"
