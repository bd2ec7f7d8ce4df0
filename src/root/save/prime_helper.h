#pragma once

// The table sizes of SerializableDictionary.
namespace PrimeHelper {

bool IsPrime(int candidate);

// A table size of at least `min`.
int GetPrime(int min);

// The table size that follows a full table of `oldSize`: about twice as large.
int ExpandPrime(int oldSize);

}  // namespace PrimeHelper
