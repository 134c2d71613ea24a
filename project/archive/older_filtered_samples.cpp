/*
 * Splits an older traces member in one pass. Each traceSet element directly under the root is
 * parsed into per-trace lists of filtered sample values. Every other element, attribute and
 * non-blank text is copied into a new XML text, which is returned for the tree reader.
 * readTraceSet counts nesting depth itself, so it stops exactly at the set's end tag. A set with
 * an unreadable sample keeps only its first error and no samples.
 */
#include "older_filtered_samples.h"

#include <QIODevice>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "platform/xml/xml_tree.h"

namespace {

// Reads one traceSet element (the reader is at its start): a record per
// trace holding a "filtered" list of numbers. Leaves the reader at its end.
void readTraceSet(QXmlStreamReader& xml, std::vector<std::vector<double>>& traces, std::string& error)
{
    // The set's own start tag has already been consumed, so the loop ends when the matching end
    // tag brings depth back to 0.
    int depth = 1;  // 1: the set, 2: a trace record, 3: its keys, 4: a sample
    bool inFiltered = false;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 2)
                traces.emplace_back();
            else if (depth == 3)
                inFiltered = xml.name() == QLatin1String("filtered");
            else if (depth == 4 && inFiltered) {
                double value = 0.0;
                // readElementText consumes up to and including the sample's end tag, so no
                // EndElement token arrives for it; the decrement that follows keeps depth in step.
                const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
                --depth;
                if (readXmlNumber(text.toStdString(), value) != std::errc()) {
                    // Only the first bad sample of a set is recorded. Reading continues so that
                    // depth still reaches the set's end; for example, a bad value in the third
                    // record names traceSet/value2.
                    if (error.empty())
                        error = "key 'traceSet/value" + std::to_string(traces.size() - 1) + "/filtered': '" +
                                text.toStdString() + "' is not a number";
                    continue;
                }
                traces.back().push_back(value);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
}

}  // namespace

// depth counts only elements copied to out. The root takes depth from 0 to 1, so only its direct
// children named traceSet are streamed. Their start and end tags are never written, and their end
// tag never reaches this loop because readTraceSet consumes it.
std::string streamTracesMember(QIODevice& input, StreamedTraceSets& sets)
{
    QXmlStreamReader xml(&input);
    QByteArray rest;
    QXmlStreamWriter out(&rest);
    out.writeStartDocument();
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
            // A document type declaration anywhere in the member ends the read with
            // ProjectFormatError.
            throw ProjectFormatError("a document type declaration is not allowed");
        case QXmlStreamReader::StartElement:
            if (depth == 1 && xml.name() == QLatin1String("traceSet")) {
                sets.sets.emplace_back();
                sets.errors.emplace_back();
                readTraceSet(xml, sets.sets.back(), sets.errors.back());
                // Both lists gain one entry per set, so sets and errors stay index-aligned. A set
                // with an error is emptied rather than removed.
                if (!sets.errors.back().empty())
                    sets.sets.back().clear();
                break;
            }
            ++depth;
            out.writeStartElement(xml.name().toString());
            out.writeAttributes(xml.attributes());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            out.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            // Whitespace-only text is dropped, so indentation does not enlarge the copy.
            if (!xml.isWhitespace())
                out.writeCharacters(xml.text().toString());
            break;
        // Comments, processing instructions and other token kinds are not copied.
        default:
            break;
        }
    }
    // The reader stops at its first error and then reports atEnd, so the error is checked once the
    // loop has finished.
    if (xml.hasError())
        throw ProjectFormatError("not well-formed XML: " + xml.errorString().toStdString() + " at line " +
                                 std::to_string(xml.lineNumber()));
    out.writeEndDocument();
    return rest.toStdString();
}
