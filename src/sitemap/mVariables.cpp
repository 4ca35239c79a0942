#include "mVariables.h"

#include "rptMapas.h"

VariablesTrazomat& mVariables() {
  static VariablesTrazomat values;
  return values;
}
