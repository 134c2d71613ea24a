#pragma once
// Phantoming: for one refractor and one reciprocal shot pair, the forward
// branch of the direct shot and the reverse branch of the reverse shot over
// every receiver point, the other shots' picks of the refractor shifted onto
// the pair's lines and merged in, the rest filled from those lines.

class RefractionData;
struct RefractionMessages;

// Fills phnt_A[h] and phnt_R[h] (h = layerCode - 2), their lines and the
// shifts (`trasla`) of the other shots. Shots are positions in the document's
// shot list; the document is the refraction data's. Fails, with the branch
// pair reset to "no value", when a shot of the pair names no shot, is
// disabled, or has fewer than two picks of the refractor at distinct x on its
// side (the line through them is undefined).
bool phantomLayer(RefractionData& data, int layerCode, int directShot, int reverseShot, RefractionMessages& messages);

// The reciprocal time tAB of the pair: each branch's line at the other shot
// (stored as the branches' TAB); the larger of the two.
double reciprocalTime(RefractionData& data, int layerCode, int directShot, int reverseShot);
