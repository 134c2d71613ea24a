// The smoothing members count their width in cells, as the run dialog shows
// it (N x cell size): the same field on the same cells smooths alike at any
// cell size, and N = 1 smooths something on every member.
#include <gtest/gtest.h>

#include <vector>

#include "platform/splines.h"
#include "tomography/smoothing.h"
#include "tomography/tomogrid.h"

namespace {

TomoGrid flatGrid(unsigned int rows, unsigned int cols, double side)
{
    Splines::LinearSpline ground;
    ground.build(std::vector<double>{0.0, 10000.0}, std::vector<double>{0.0, 0.0});
    return TomoGrid(rows, cols, 3, side, std::vector<double>(rows * cols, 0.002), ground);
}

// A spike in the middle of a grid whose middle row holds the rays.
struct Spike {
    std::vector<double> field;
    std::vector<unsigned int> hits;
    std::size_t centre;
};

Spike spike(unsigned int rows, unsigned int cols)
{
    Spike s{std::vector<double>(rows * cols, 0.0), std::vector<unsigned int>(rows * cols, 0),
            (rows / 2) * cols + cols / 2};
    s.field[s.centre] = 1.0;
    for (unsigned int c = 0; c < cols; ++c)
        s.hits[(rows / 2) * cols + c] = 3;
    return s;
}

}  // namespace

TEST(SmoothedField, EveryMemberSmoothsAlikeAtAnyCellSize)
{
    const unsigned int R = 9, C = 15;
    const Spike s = spike(R, C);
    for (int type : {0, 1, 2, 3})
        for (int N : {1, 2, 4}) {
            const std::vector<double> small =
                smoothedField(flatGrid(R, C, 0.25), s.hits, s.field, type, N, 0.7);
            const std::vector<double> large =
                smoothedField(flatGrid(R, C, 2.5), s.hits, s.field, type, N, 0.7);
            ASSERT_EQ(small.size(), large.size());
            for (std::size_t i = 0; i < small.size(); ++i)
                EXPECT_NEAR(small[i], large[i], 1e-12) << "type " << type << " N " << N << " cell " << i;
        }
}

TEST(SmoothedField, NOfOneSmoothsTheNeighboursOnEveryMember)
{
    // 2.5 m cells: in metres a Gaussian of sigma 1 / 1.4 m gave the
    // neighbours 2.5 m away no weight at all.
    const unsigned int R = 7, C = 9;
    const Spike s = spike(R, C);
    for (int type : {0, 1, 2, 3}) {
        const std::vector<double> out = smoothedField(flatGrid(R, C, 2.5), s.hits, s.field, type, 1, 0.7);
        EXPECT_LT(out[s.centre], 0.9) << type;
        EXPECT_GT(out[s.centre + 1], 0.01) << "the cell to the right, type " << type;
        EXPECT_GT(out[s.centre - C], 0.01) << "the cell above, type " << type;
        EXPECT_GT(out[s.centre + C], 0.01) << "the cell below, type " << type;
    }
}
