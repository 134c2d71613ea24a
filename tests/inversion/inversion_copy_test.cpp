// The hand-over of a run's copy to the window's document: the signal
// frequency the run computed goes back only where the document still holds
// the one the run started from.
#include <gtest/gtest.h>

#include "document/tomodocument.h"
#include "tomography/inversion_copy.h"

TEST(InversionCopyHandOver, FrequencyComputedByTheRunReachesAnUntouchedDocument)
{
    TomoDocument doc;
    doc.Q_freq = -2.0;  // none set: the run computes it
    InversionCopy work(doc);
    work.doc.Q_freq = 41.5;
    work.handOverTo(doc);
    EXPECT_EQ(doc.Q_freq, 41.5);
}

TEST(InversionCopyHandOver, FrequencySetDuringTheRunStands)
{
    TomoDocument doc;
    doc.Q_freq = 30.0;
    InversionCopy work(doc);
    doc.Q_freq = 55.0;  // typed in while the run computed
    work.doc.Q_freq = 41.5;
    work.handOverTo(doc);
    EXPECT_EQ(doc.Q_freq, 55.0);
}
