#pragma once
#include "low/own.h"
#include "high/top.h"
