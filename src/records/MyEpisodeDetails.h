#pragma once

#include <optional>
#include <string>

#include "core/MyDate.h"
#include "core/MyJson.h"
#include "core/MyNumber.h"

namespace curavia {

// The pathology-specific values of an episode, one class per category, kept as JSON text in the
// episode's `details`. Every field is absent until set; each travels under its own name. Booleans
// are numbers of boolean kind, so a JSON `true` is written back as `true`.

// Osteoarthritis ("ARTROSI").
class MyEpisodeDetails_Artrosi {
  public:
    std::optional<MyDate> dataEpisodio;
    // Pain and stiffness on the 0 to 10 scale of the episode chart.
    std::optional<MyNumber> intensitaDoloreMattino;
    std::optional<MyNumber> intensitaDoloreGiorno;
    std::optional<MyNumber> rigiditaMattino;
    // A boolean.
    std::optional<MyNumber> antinfiammatoriUtilizzati;

    void setFromDictionary(const MyJson& map);
    MyJson getDictionary() const;
    // Reads the episode's details text; absent, empty or malformed text leaves every field absent.
    void loadFromDetails(const std::optional<std::string>& details);
    // The compact JSON text to keep in the episode's details.
    std::string getDetailsToSave() const;
    std::string getJson(const std::string& argument = "") const;
};

// Headache and migraine ("CEFALEA_E_EMICRANIA").
class MyEpisodeDetails_Emicrania {
  public:
    std::optional<MyDate> dataEpisodio;
    std::optional<MyNumber> antinfiammatoriUtilizzati;
    std::optional<std::string> sedeEpisodio;
    std::optional<std::string> aura;
    std::optional<MyNumber> durata;
    std::optional<MyNumber> intensitaDolore;
    std::optional<MyNumber> disabilita;

    void setFromDictionary(const MyJson& map);
    MyJson getDictionary() const;
    void loadFromDetails(const std::optional<std::string>& details);
    std::string getDetailsToSave() const;
    std::string getJson(const std::string& argument = "") const;
};

// Cystitis ("CISTITE").
class MyEpisodeDetails_Cistite {
  public:
    std::optional<MyDate> dataEpisodio;
    std::optional<MyNumber> antinfiammatoriUtilizzati;
    std::optional<MyNumber> intensitaBruciore;
    std::optional<MyNumber> necessitaMinzione;
    std::optional<MyNumber> sensazioneSvuotamento;

    void setFromDictionary(const MyJson& map);
    MyJson getDictionary() const;
    void loadFromDetails(const std::optional<std::string>& details);
    std::string getDetailsToSave() const;
    std::string getJson(const std::string& argument = "") const;
};

// Polycystic ovary syndrome and infertility ("PCOS_INFERTILITA").
class MyEpisodeDetails_PCOS {
  public:
    std::optional<MyDate> mese;
    std::optional<MyNumber> peso_attuale;
    std::optional<MyNumber> peluria_zone_atipiche;
    std::optional<MyNumber> peluria_zone_tipiche;
    std::optional<MyDate> inizio_ciclo;
    std::optional<MyDate> fine_ciclo;
    std::optional<MyNumber> qualita_vita;

    void setFromDictionary(const MyJson& map);
    MyJson getDictionary() const;
    void loadFromDetails(const std::optional<std::string>& details);
    std::string getDetailsToSave() const;
    std::string getJson(const std::string& argument = "") const;
};

}  // namespace curavia
