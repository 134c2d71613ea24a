#pragma once
// A pick as the travel-time readers read it from a field of text.

#include <string>

// What a travel-time file may hold for a pick: a time from the shot on (0:
// never picked) or one of the document's markers of no pick and of a
// rejected one. Any other negative time, like NaN, is no time at all: a
// reader refuses it rather than drop it unseen.
bool isStorablePick(double seconds);

// The field, in ms, as seconds (as readMillisecondsAsSeconds reads it);
// false also for a negative time that is none of the document's markers.
bool readPickMilliseconds(const std::string& field, bool decimalComma, double& seconds);

// What a reader names as expected where a pick field was refused.
extern const char* const kPickFieldExpected;
