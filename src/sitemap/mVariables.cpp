/*
 * Keeps one shared set of run values, built on first use.
 */
#include "sitemap/mVariables.h"

#include "sitemap/rptMapas.h"

VariablesTrazomat& mVariables() {
  static VariablesTrazomat values;
  return values;
}
