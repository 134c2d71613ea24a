#pragma once
// The scratch folder of this test process. ctest starts every test as a
// process of its own, several of one program at a time: each process writes
// below its own folder, and HOME, the XDG folders and TMPDIR point into it,
// so no two tests share a file and none writes the runner's own settings.
// The locale is C.UTF-8 whatever the runner's.
// MORVELIAN_TEST_TMP names it in the tests.

const char* morvelianTestScratch();
