#include "SignatureChoice.h"

SignatureChoice& signatureChoice() {
  static SignatureChoice choice;
  return choice;
}
