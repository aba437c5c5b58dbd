/*
 * Reports the version set at build time, and counts words split at white space, 0 for a list that
 * cannot be opened.
 */
#include "Speller.h"

#include <fstream>
#include <iterator>
#include <string>

const char *spellerVersion()
{
    return SPELLER_VERSION;
}

long spellerCountWords(const char *wordList)
{
    using Words = std::istream_iterator<std::string>;
    std::ifstream file(wordList);
    return std::distance(Words(file), Words());
}
