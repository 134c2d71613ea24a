/*
 * Turns a millisecond pick field into seconds, refusing negatives other than the document's two
 * markers.
 */
#include "document/pick_field.h"

#include "document/field_numbers.h"
#include "document/records.h"

const char* const kPickFieldExpected = "a time of 0 or more";

bool isStorablePick(double seconds)
{
    return seconds >= 0.0 || seconds == kNoPick || seconds == kRejectedPick;
}

bool readPickMilliseconds(const std::string& field, bool decimalComma, double& seconds)
{
    double value = 0.0;
    if (!readMillisecondsAsSeconds(field, decimalComma, value) || !isStorablePick(value))
        return false;
    seconds = value;
    return true;
}
