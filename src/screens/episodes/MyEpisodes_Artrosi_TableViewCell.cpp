/*
 * Fills one row of the osteoarthritis diary. The constructor styles a bold date label, four
 * two-line shrinking captions and four bold values, and colours the first three caption and value
 * pairs with the shared colours. setEpisode then writes the date, the captions' texts and the
 * values, and valueOf turns absent numbers into 0. The fourth pair keeps its default colour and
 * shows a yes or no text instead of a number.
 */
#include "screens/episodes/MyEpisodes_Artrosi_TableViewCell.h"

#include "core/MyDateFormatter.h"
#include "ui/MyTexts.h"

namespace curavia {

MyEpisodes_Artrosi_TableViewCell::MyEpisodes_Artrosi_TableViewCell(QObject* parent)
    : MyTableViewCell(parent) {
    dataLabel->setFont(15, true);
    // Captions may use two lines and shrink to 70% of their size, so long translated labels fit
    // the narrow columns.
    for (MyLabel* caption : {el01_Label, el02_Label, el03_Label, el04_Label}) {
        caption->setFont(10);
        caption->setTextAlignment(MyLabel::AlignCenter);
        caption->setNumberOfLines(2);
        caption->setAdjustsFontSizeToFit(true);
        caption->setMinimumScaleFactor(0.7);
    }
    for (MyLabel* value : {el01_Val, el02_Val, el03_Val, el04_val}) {
        value->setFont(17, true);
        value->setTextAlignment(MyLabel::AlignCenter);
    }
    // Only three pairs get a colour; the anti-inflammatory pair keeps the label's default colour.
    for (auto [caption, value, color] :
         {std::tuple{el01_Label, el01_Val, MyArtrosiColors::painMorning},
          std::tuple{el02_Label, el02_Val, MyArtrosiColors::painDay},
          std::tuple{el03_Label, el03_Val, MyArtrosiColors::rigidityMorning}}) {
        caption->setTextColor(color);
        value->setTextColor(color);
    }
}

long MyEpisodes_Artrosi_TableViewCell::valueOf(const std::optional<MyNumber>& number) {
    // An empty optional gives 0, so a missing value shows as 0 rather than a blank.
    return number ? long(number->intValue()) : 0;
}

void MyEpisodes_Artrosi_TableViewCell::setEpisode(const MyEpisodeDetails_Artrosi& details) {
    // Without a stored date the label is set to an empty string, so a reused cell never keeps an
    // earlier row's date.
    dataLabel->setText(details.dataEpisodio ? QString::fromStdString(MyDateFormatter::format(
                                                  *details.dataEpisodio, "dd MMMM yyyy"))
                                            : QString());
    el01_Label->setText(MyTexts::text("strlocEpisodesArtrosi_PainMorning"));
    el02_Label->setText(MyTexts::text("strlocEpisodesArtrosi_PainDay"));
    el03_Label->setText(MyTexts::text("strlocEpisodesArtrosi_RigidityMorning"));
    el04_Label->setText(MyTexts::text("strlocEpisodesArtrosi_Antiinflammatory"));
    el01_Val->setText(QString::number(valueOf(details.intensitaDoloreMattino)));
    el02_Val->setText(QString::number(valueOf(details.intensitaDoloreGiorno)));
    el03_Val->setText(QString::number(valueOf(details.rigiditaMattino)));
    // Any nonzero stored value reads as yes; absent and 0 both read as no.
    el04_val->setText(MyTexts::text(valueOf(details.antinfiammatoriUtilizzati) != 0 ? "strlocEpisodes_Yes"
                                                                                    : "strlocEpisodes_No"));
}

}  // namespace curavia
