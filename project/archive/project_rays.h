#pragma once
// The rays of a project's model between the document and the member
// "traced_rays.bin" (rays_member.h).

#include <string>

class TomoDocument;

// The member's bytes for the document's rays; empty when there is nothing to
// store: no inverted model, or rays that are not one per receiver of the
// survey as it stands.
std::string raysMemberOf(const TomoDocument& document);

// Gives the document the rays the member holds, with what a trace derives
// from them. False with the reason, the document as it was, when the member
// is damaged or does not fit the project's grid and survey.
bool takeRaysMember(const std::string& bytes, TomoDocument& document, std::string& reason);
