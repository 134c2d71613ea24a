#pragma once
// "tomodoc.xml": the survey document's keys, written in the order in which
// they are read. Reading gives older projects the defaults they lack (each
// reported through the document's logger) and refuses content whose sizes or
// indexes do not fit together.

class TomoDocument;
class XmlElement;
class XmlWriter;

void saveDocument(XmlWriter& out, const TomoDocument& document);
// Throws ProjectFormatError naming the key.
void loadDocument(const XmlElement& root, TomoDocument& document);

// Spreads, picks and amplitudes of a read document fit together: every shot
// names an existing spread and holds one pick per receiver, computed times
// and amplitude lists are long enough. Throws ProjectFormatError.
void checkDocumentIndexes(const TomoDocument& document);
