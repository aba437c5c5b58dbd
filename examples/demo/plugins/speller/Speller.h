#pragma once

/// What the module of the sample plug-in "speller" exports.
extern "C" {

[[gnu::visibility("default")]] const char *spellerVersion();

/// The number of words in a list of the plug-in "wordlist", which this one depends on.
[[gnu::visibility("default")]] long spellerCountWords(const char *wordList);
}
