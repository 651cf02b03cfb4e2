/*
 * Reads and writes the episode details of four categories. Each type maps its members to JSON keys
 * of the same name: dates through MyRecord::getDate, numbers through MyUtils::getJsonNumber and
 * texts through MyUtils::getJsonString. MyRecord::put writes each value back. The stored form is
 * JSON text: loadFromDetails parses it with MyRecord::parse and reads the map, and
 * getDetailsToSave turns getDictionary into text, which getJson returns as it is. A saved entry
 * loads back only because both sides use the same keys, so a key added to one side must be added
 * to the other.
 */
#include "records/MyEpisodeDetails.h"

#include "records/MyRecord.h"

namespace curavia {

// --- MyEpisodeDetails_Artrosi ---

void MyEpisodeDetails_Artrosi::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyEpisodeDetails_Artrosi:setFromDictionary:");
    // Every member is assigned from this map whether its key is present or not, so nothing from an
    // earlier load remains.
    dataEpisodio = MyRecord::getDate(map, "dataEpisodio");
    intensitaDoloreMattino = MyUtils::getJsonNumber(map, "intensitaDoloreMattino");
    intensitaDoloreGiorno = MyUtils::getJsonNumber(map, "intensitaDoloreGiorno");
    rigiditaMattino = MyUtils::getJsonNumber(map, "rigiditaMattino");
    antinfiammatoriUtilizzati = MyUtils::getJsonNumber(map, "antinfiammatoriUtilizzati");
}

MyJson MyEpisodeDetails_Artrosi::getDictionary() const {
    MyUtils::logCurrentMethod("MyEpisodeDetails_Artrosi:getDictionary:");
    MyJson map = MyJson::object();
    // The keys match the ones setFromDictionary reads, one for one.
    MyRecord::put(map, "dataEpisodio", dataEpisodio);
    MyRecord::put(map, "intensitaDoloreMattino", intensitaDoloreMattino);
    MyRecord::put(map, "intensitaDoloreGiorno", intensitaDoloreGiorno);
    MyRecord::put(map, "rigiditaMattino", rigiditaMattino);
    MyRecord::put(map, "antinfiammatoriUtilizzati", antinfiammatoriUtilizzati);
    return map;
}

// The text goes through MyRecord::parse first; setFromDictionary then overwrites every member with
// what that map gives.
void MyEpisodeDetails_Artrosi::loadFromDetails(const std::optional<std::string>& details) {
    setFromDictionary(MyRecord::parse(details));
}

std::string MyEpisodeDetails_Artrosi::getDetailsToSave() const {
    return MyRecord::toJsonText(getDictionary());
}

// The argument is ignored; the result is exactly the text getDetailsToSave builds.
std::string MyEpisodeDetails_Artrosi::getJson(const std::string&) const {
    MyUtils::logCurrentMethod("MyEpisodeDetails_Artrosi:getJson:");
    return getDetailsToSave();
}

// --- MyEpisodeDetails_Emicrania ---

void MyEpisodeDetails_Emicrania::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyEpisodeDetails_Emicrania:setFromDictionary:");
    dataEpisodio = MyRecord::getDate(map, "dataEpisodio");
    antinfiammatoriUtilizzati = MyUtils::getJsonNumber(map, "antinfiammatoriUtilizzati");
    // sedeEpisodio and aura are the only text fields of this type; the rest are numbers or the
    // date.
    sedeEpisodio = MyUtils::getJsonString(map, "sedeEpisodio");
    aura = MyUtils::getJsonString(map, "aura");
    durata = MyUtils::getJsonNumber(map, "durata");
    intensitaDolore = MyUtils::getJsonNumber(map, "intensitaDolore");
    disabilita = MyUtils::getJsonNumber(map, "disabilita");
}

MyJson MyEpisodeDetails_Emicrania::getDictionary() const {
    MyUtils::logCurrentMethod("MyEpisodeDetails_Emicrania:getDictionary:");
    MyJson map = MyJson::object();
    // The same seven keys that setFromDictionary reads.
    MyRecord::put(map, "dataEpisodio", dataEpisodio);
    MyRecord::put(map, "antinfiammatoriUtilizzati", antinfiammatoriUtilizzati);
    MyRecord::put(map, "sedeEpisodio", sedeEpisodio);
    MyRecord::put(map, "aura", aura);
    MyRecord::put(map, "durata", durata);
    MyRecord::put(map, "intensitaDolore", intensitaDolore);
    MyRecord::put(map, "disabilita", disabilita);
    return map;
}

// Same path as the other types: parse, then a full overwrite of the members.
void MyEpisodeDetails_Emicrania::loadFromDetails(const std::optional<std::string>& details) {
    setFromDictionary(MyRecord::parse(details));
}

std::string MyEpisodeDetails_Emicrania::getDetailsToSave() const {
    return MyRecord::toJsonText(getDictionary());
}

// The argument is ignored, as in the other types.
std::string MyEpisodeDetails_Emicrania::getJson(const std::string&) const {
    MyUtils::logCurrentMethod("MyEpisodeDetails_Emicrania:getJson:");
    return getDetailsToSave();
}

// --- MyEpisodeDetails_Cistite ---

void MyEpisodeDetails_Cistite::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyEpisodeDetails_Cistite:setFromDictionary:");
    // One date and four numbers; this type has no text fields.
    dataEpisodio = MyRecord::getDate(map, "dataEpisodio");
    antinfiammatoriUtilizzati = MyUtils::getJsonNumber(map, "antinfiammatoriUtilizzati");
    intensitaBruciore = MyUtils::getJsonNumber(map, "intensitaBruciore");
    necessitaMinzione = MyUtils::getJsonNumber(map, "necessitaMinzione");
    sensazioneSvuotamento = MyUtils::getJsonNumber(map, "sensazioneSvuotamento");
}

MyJson MyEpisodeDetails_Cistite::getDictionary() const {
    MyUtils::logCurrentMethod("MyEpisodeDetails_Cistite:getDictionary:");
    MyJson map = MyJson::object();
    // Written under the same five keys that are read above.
    MyRecord::put(map, "dataEpisodio", dataEpisodio);
    MyRecord::put(map, "antinfiammatoriUtilizzati", antinfiammatoriUtilizzati);
    MyRecord::put(map, "intensitaBruciore", intensitaBruciore);
    MyRecord::put(map, "necessitaMinzione", necessitaMinzione);
    MyRecord::put(map, "sensazioneSvuotamento", sensazioneSvuotamento);
    return map;
}

// Parses the stored text and overwrites every member from it.
void MyEpisodeDetails_Cistite::loadFromDetails(const std::optional<std::string>& details) {
    setFromDictionary(MyRecord::parse(details));
}

std::string MyEpisodeDetails_Cistite::getDetailsToSave() const {
    return MyRecord::toJsonText(getDictionary());
}

std::string MyEpisodeDetails_Cistite::getJson(const std::string&) const {
    MyUtils::logCurrentMethod("MyEpisodeDetails_Cistite:getJson:");
    return getDetailsToSave();
}

// --- MyEpisodeDetails_PCOS ---

void MyEpisodeDetails_PCOS::setFromDictionary(const MyJson& map) {
    MyUtils::logCurrentMethod("MyEpisodeDetails_PCOS:setFromDictionary:");
    // Three members here are dates, mese, inizio_ciclo and fine_ciclo, all read through
    // MyRecord::getDate.
    mese = MyRecord::getDate(map, "mese");
    peso_attuale = MyUtils::getJsonNumber(map, "peso_attuale");
    peluria_zone_atipiche = MyUtils::getJsonNumber(map, "peluria_zone_atipiche");
    peluria_zone_tipiche = MyUtils::getJsonNumber(map, "peluria_zone_tipiche");
    qualita_vita = MyUtils::getJsonNumber(map, "qualita_vita");
    inizio_ciclo = MyRecord::getDate(map, "inizio_ciclo");
    fine_ciclo = MyRecord::getDate(map, "fine_ciclo");
}

MyJson MyEpisodeDetails_PCOS::getDictionary() const {
    MyUtils::logCurrentMethod("MyEpisodeDetails_PCOS:getDictionary:");
    MyJson map = MyJson::object();
    // qualita_vita is written last but read fourth; values are found by key, so the order of the
    // two lists does not affect loading.
    MyRecord::put(map, "mese", mese);
    MyRecord::put(map, "peso_attuale", peso_attuale);
    MyRecord::put(map, "peluria_zone_atipiche", peluria_zone_atipiche);
    MyRecord::put(map, "peluria_zone_tipiche", peluria_zone_tipiche);
    MyRecord::put(map, "inizio_ciclo", inizio_ciclo);
    MyRecord::put(map, "fine_ciclo", fine_ciclo);
    MyRecord::put(map, "qualita_vita", qualita_vita);
    return map;
}

// Same parse-then-overwrite path as the other three types.
void MyEpisodeDetails_PCOS::loadFromDetails(const std::optional<std::string>& details) {
    setFromDictionary(MyRecord::parse(details));
}

std::string MyEpisodeDetails_PCOS::getDetailsToSave() const {
    return MyRecord::toJsonText(getDictionary());
}

// The argument is ignored; this returns the saved details text.
std::string MyEpisodeDetails_PCOS::getJson(const std::string&) const {
    MyUtils::logCurrentMethod("MyEpisodeDetails_PCOS:getJson:");
    return getDetailsToSave();
}

}  // namespace curavia
