/*
 * Writes the refraction interpretation as XML keys, reads it back, and checks what was read
 * against the survey it belongs to. Each save helper has a load helper that reads the same keys:
 * branches, refractor layers, curve lists and per-shot assignments. loadRefraction needs every key
 * except "enabled" and the four pair indexes, which become -1 when missing. checkRefractionFits
 * compares the read data with the document's ttArray and throws ProjectFormatError naming the
 * offending key path. RefractionMemberUnit is built either for writing (data given) or for reading
 * (document given); read() loads and checks, and takeRead() hands the result over.
 */
#include "refraction_xml.h"

#include <string>

#include "document/tomodocument.h"
#include "platform/xml/xml_tree.h"
#include "platform/xml/xml_writer.h"
#include "record_xml.h"
#include "refraction/model/refractiondata.h"

namespace {

// Same order as indexOf and the index arrays in saveRefraction and checkRefractionFits, because
// one k indexes all of them: reordering one list without the others would pair a key with the
// wrong field.
const char* const kIndexKeys[] = {"indexA", "indexR", "indexA_3", "indexR_3"};

// Gives loadRefraction a writable field for each key position, so the four indexes can be read in
// one loop; k must be 0 to 3, since the array is indexed directly.
int* indexOf(RefractionData& data, int k)
{
    int* indexes[] = {&data.indexA, &data.indexR, &data.indexA_3, &data.indexR_3};
    return indexes[k];
}

void saveBranch(XmlWriter& out, const PhantomBranch& branch)
{
    // The lambda selects the Pos2d overload of the overloaded save, which could not be passed by
    // name alone.
    out.writeRecords("pos", branch.pos, [](XmlWriter& w, const Pos2d& p) { save(w, p); });
    out.writeList("time", branch.time);
    out.write("a", branch.a);
    out.write("b", branch.b);
    out.write("TAB", branch.TAB);
}

PhantomBranch loadBranch(const XmlElement& in)
{
    PhantomBranch branch;
    // at() throws ProjectFormatError for a missing key; here nothing catches it, so a branch
    // without "pos", "time", "a", "b" or "TAB" stops the whole load.
    branch.pos = readRecords<Pos2d>(in.at("pos"), [](const XmlElement& e) {
        Pos2d p;
        load(e, p);
        return p;
    });
    branch.time = readDoubles(in.at("time"));
    branch.a = in.at("a").toDouble();
    branch.b = in.at("b").toDouble();
    branch.TAB = in.at("TAB").toDouble();
    return branch;
}

// Writes a list whose items are unnamed lists, one per curve; loadCurves reads each child back as
// a list of doubles, so empty curves survive the round trip as empty items.
void saveCurves(XmlWriter& out, const char* name, const std::vector<std::vector<double>>& curves)
{
    out.beginList(name);
    for (const std::vector<double>& curve : curves)
        out.writeList(nullptr, curve);
    out.end();
}

std::vector<std::vector<double>> loadCurves(const XmlElement& in)
{
    return readRecords<std::vector<double>>(in, [](const XmlElement& e) { return readDoubles(e); });
}

void saveLayer(XmlWriter& out, const RefractorLayer& layer)
{
    out.writeList("z", layer.z);
    out.writeList("tG", layer.tG);
    out.writeList("tV", layer.tV);
    saveCurves(out, "tGs", layer.tGs);
    saveCurves(out, "tVs", layer.tVs);
}

RefractorLayer loadLayer(const XmlElement& in)
{
    RefractorLayer layer;
    layer.z = readDoubles(in.at("z"));
    layer.tG = readDoubles(in.at("tG"));
    layer.tV = readDoubles(in.at("tV"));
    layer.tGs = loadCurves(in.at("tGs"));
    layer.tVs = loadCurves(in.at("tVs"));
    return layer;
}

void saveAssignment(XmlWriter& out, const ShotLayerAssignment& shot)
{
    // Written as unsigned and read back with toUnsigned in loadAssignment.
    out.writeUnsigned("shotID", shot.shotID);
    out.writeList("layer", shot.layer);
    out.writeList("trasla", shot.trasla);
    out.write("enabled", shot.enabled);
}

ShotLayerAssignment loadAssignment(const XmlElement& in)
{
    ShotLayerAssignment shot;
    shot.shotID = in.at("shotID").toUnsigned();
    shot.layer = readInts(in.at("layer"));
    shot.trasla = readDoubles(in.at("trasla"));
    // "enabled" is the only optional key of an assignment; when it is absent the field keeps the
    // value a default-constructed ShotLayerAssignment holds.
    if (const auto enabled = in.find("enabled"))
        shot.enabled = enabled->toBool();
    return shot;
}

// Every check failure ends here, with a message such as "key 'phnt_A': holds 3 branches, 2
// expected".
[[noreturn]] void refuse(const std::string& key, const std::string& reason)
{
    throw ProjectFormatError(std::string("key '") + key + "': " + reason);
}

void checkLength(const std::string& key, std::size_t length, std::size_t needed)
{
    if (length != needed)
        refuse(key, "holds " + std::to_string(length) + " values, " + std::to_string(needed) + " expected");
}

// Branch lists hold one branch per refractor, each with one time per point.
void checkBranches(const char* key, const std::vector<PhantomBranch>& branches, std::size_t expected)
{
    if (branches.size() != expected)
        refuse(key, "holds " + std::to_string(branches.size()) + " branches, " + std::to_string(expected) +
                        " expected");
    // Key paths follow the XML nesting: the second branch of phnt_A is checked as
    // "phnt_A/value1/time" against that branch's own pos count.
    for (std::size_t k = 0; k < branches.size(); ++k)
        checkLength(std::string(key) + "/value" + std::to_string(k) + "/time", branches[k].time.size(),
                    branches[k].pos.size());
}

// Per-point results are empty (not computed) or one value per branch point.
void checkPerPoint(const std::string& key, const std::vector<double>& values, std::size_t points)
{
    // An empty list passes without a length check, so results not yet computed never fail the
    // check.
    if (!values.empty())
        checkLength(key, values.size(), points);
}

}  // namespace

// The results go inside one "refractData" record, which must be closed by end() before ttLayer is
// written at the outer level; loadRefraction reads the same nesting.
void saveRefraction(XmlWriter& out, const RefractionData& data)
{
    out.writeRecords("phnt_A", data.phnt_A, saveBranch);
    out.writeRecords("phnt_R", data.phnt_R, saveBranch);
    out.beginRecord("refractData");
    out.writeRecords("cData", data.refractData.cData, saveLayer);
    out.write("v1", data.refractData.v1);
    out.writeList("v2", data.refractData.v2);
    out.writeList("v3", data.refractData.v3);
    out.end();
    out.writeRecords("ttLayer", data.ttLayer, saveAssignment);
    const int indexes[] = {data.indexA, data.indexR, data.indexA_3, data.indexR_3};
    for (int k = 0; k < 4; ++k)
        out.writeIndex(kIndexKeys[k], indexes[k]);
}

void loadRefraction(const XmlElement& root, RefractionData& data)
{
    data.phnt_A = readRecords<PhantomBranch>(root.at("phnt_A"), loadBranch);
    data.phnt_R = readRecords<PhantomBranch>(root.at("phnt_R"), loadBranch);
    const XmlElement results = root.at("refractData");
    data.refractData.cData = readRecords<RefractorLayer>(results.at("cData"), loadLayer);
    data.refractData.v1 = results.at("v1").toDouble();
    data.refractData.v2 = readDoubles(results.at("v2"));
    data.refractData.v3 = readDoubles(results.at("v3"));
    data.ttLayer = readRecords<ShotLayerAssignment>(root.at("ttLayer"), loadAssignment);
    // Only the pair indexes survive a bad or missing key: for a file without "indexR_3", indexR_3
    // becomes -1, meaning no pair.
    for (int k = 0; k < 4; ++k) {
        int& index = *indexOf(data, k);
        try {
            index = root.at(kIndexKeys[k]).toIndex();
        } catch (const ProjectFormatError&) {
            index = -1;
        }
    }
}

void checkRefractionFits(const RefractionData& data, const TomoDocument& document)
{
    const std::size_t shots = document.ttArray.size();
    const int indexes[] = {data.indexA, data.indexR, data.indexA_3, data.indexR_3};
    for (int k = 0; k < 4; ++k)
        if (indexes[k] < -1 || (indexes[k] >= 0 && std::size_t(indexes[k]) >= shots))
            refuse(kIndexKeys[k], "shot " + std::to_string(indexes[k]) + " does not exist (" + std::to_string(shots) +
                                      " shots)");
    // Without branches the data were never initialised: the window makes new ones.
    if (data.phnt_A.empty() && data.phnt_R.empty())
        return;
    // Once either branch list is non-empty, both must hold exactly two branches: phnt_A with 2
    // branches and an empty phnt_R is refused.
    checkBranches("phnt_A", data.phnt_A, 2);
    checkBranches("phnt_R", data.phnt_R, 2);
    // Indexing [0] is possible because checkBranches has already guaranteed two branches; every
    // branch of both lists must have this point count.
    const std::size_t points = data.phnt_A[0].pos.size();
    for (std::size_t k = 0; k < 2; ++k) {
        checkLength("phnt_A/value" + std::to_string(k) + "/pos", data.phnt_A[k].pos.size(), points);
        checkLength("phnt_R/value" + std::to_string(k) + "/pos", data.phnt_R[k].pos.size(), points);
    }
    const RefractionResults& results = data.refractData;
    if (results.cData.size() != 2)
        refuse("refractData/cData", "holds " + std::to_string(results.cData.size()) + " refractors, 2 expected");
    for (std::size_t k = 0; k < 2; ++k) {
        const RefractorLayer& layer = results.cData[k];
        const std::string key = "refractData/cData/value" + std::to_string(k) + "/";
        checkPerPoint(key + "z", layer.z, points);
        checkPerPoint(key + "tG", layer.tG, points);
        checkPerPoint(key + "tV", layer.tV, points);
        // Walks both curve lists under their own names, so a failure names a path such as
        // "refractData/cData/value0/tGs/value3"; how many curves a layer holds is not checked.
        for (const auto& [name, curves] : {std::pair{"tGs", &layer.tGs}, std::pair{"tVs", &layer.tVs}})
            for (std::size_t c = 0; c < curves->size(); ++c)
                checkPerPoint(key + name + "/value" + std::to_string(c), (*curves)[c], points);
    }
    checkPerPoint("refractData/v2", results.v2, points);
    checkPerPoint("refractData/v3", results.v3, points);
    // ttLayer entry s is paired with ttArray[s] by position; shotID only has to name some existing
    // shot and need not equal s.
    checkLength("ttLayer", data.ttLayer.size(), shots);
    for (std::size_t s = 0; s < shots; ++s) {
        const ShotLayerAssignment& shot = data.ttLayer[s];
        const std::string key = "ttLayer/value" + std::to_string(s) + "/";
        if (shot.shotID >= shots)
            refuse(key + "shotID", "shot " + std::to_string(shot.shotID) + " does not exist (" +
                                       std::to_string(shots) + " shots)");
        // Layer codes and shifts must match the picks of the shot at the same position, one value
        // per measured pick.
        const std::size_t picks = document.ttArray[s].ttMisurati.size();
        checkLength(key + "layer", shot.layer.size(), picks);
        checkLength(key + "trasla", shot.trasla.size(), picks);
        for (std::size_t j = 0; j < shot.layer.size(); ++j)
            if (shot.layer[j] < 0 || shot.layer[j] > 3)
                refuse(key + "layer/value" + std::to_string(j), "layer code " + std::to_string(shot.layer[j]) +
                                                                    " is not 0 to 3");
    }
}

// Leaves readFor null, and the reading constructor leaves toWrite null, so hasContent() is true
// only for a writer given data.
RefractionMemberUnit::RefractionMemberUnit(const RefractionData* toWrite) : toWrite(toWrite) {}

RefractionMemberUnit::RefractionMemberUnit(TomoDocument* readFor) : readFor(readFor) {}

RefractionMemberUnit::~RefractionMemberUnit() = default;

// Moves the result out, so a second call returns null.
std::unique_ptr<RefractionData> RefractionMemberUnit::takeRead() { return std::move(readData); }

void RefractionMemberUnit::write(XmlWriter& out) const
{
    if (toWrite)
        saveRefraction(out, *toWrite);
}

void RefractionMemberUnit::read(const XmlElement& root)
{
    // When readFor is null the data are built without a document and the fit check below is
    // skipped.
    auto data = std::make_unique<RefractionData>(readFor);
    loadRefraction(root, *data);
    if (readFor)
        checkRefractionFits(*data, *readFor);
    // Stored only after loading and checking succeed, so a throw leaves readData null.
    readData = std::move(data);
}
