// A file of common/ that includes a program's: refused.
#pragma once
#include "payroll/payroll_shell.h"
