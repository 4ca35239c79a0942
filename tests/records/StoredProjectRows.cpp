// The stored-project rows of the documents' tests, used here too.
#include "../documents/DocumentFixture.cpp"
