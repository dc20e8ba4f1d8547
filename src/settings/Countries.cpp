#include "settings/Countries.h"

#include "localisation/modLanguages.h"

#include <QComboBox>

namespace countries {

namespace {

QStringList buildFixedRows() {
    QStringList rows = {
        // Favourites, at the top and again in their place by code.
        QStringLiteral("US-United States"),
        QStringLiteral("UK-United Kingdom"),
        QStringLiteral("CA-Canada"),
        QStringLiteral("DE-Germany"),
        QStringLiteral("AU-Australia"),
    };
    // Every code once, in ascending order. The codes must be exactly those the
    // directory uses in feeds' region lists (withdrawn codes included).
    rows << QStringList{
        QStringLiteral("AD-Andorra"),
        QStringLiteral("AE-United Arab Emirates"),
        QStringLiteral("AF-Afghanistan"),
        QStringLiteral("AG-Antigua and Barbuda"),
        QStringLiteral("AI-Anguilla"),
        QStringLiteral("AL-Albania"),
        QStringLiteral("AM-Armenia"),
        QStringLiteral("AN-Netherlands Antilles"),
        QStringLiteral("AO-Angola"),
        QStringLiteral("AQ-Antarctica"),
        QStringLiteral("AR-Argentina"),
        QStringLiteral("AS-American Samoa"),
        QStringLiteral("AT-Austria"),
        QStringLiteral("AU-Australia"),
        QStringLiteral("AW-Aruba"),
        QStringLiteral("AX-Aland Islands"),
        QStringLiteral("AZ-Azerbaijan"),
        QStringLiteral("BA-Bosnia and Herzegovina"),
        QStringLiteral("BB-Barbados"),
        QStringLiteral("BD-Bangladesh"),
        QStringLiteral("BE-Belgium"),
        QStringLiteral("BF-Burkina Faso"),
        QStringLiteral("BG-Bulgaria"),
        QStringLiteral("BH-Bahrain"),
        QStringLiteral("BI-Burundi"),
        QStringLiteral("BJ-Benin"),
        QStringLiteral("BM-Bermuda"),
        QStringLiteral("BN-Brunei Darussalam"),
        QStringLiteral("BO-Bolivia"),
        QStringLiteral("BR-Brazil"),
        QStringLiteral("BS-Bahamas"),
        QStringLiteral("BT-Bhutan"),
        QStringLiteral("BV-Bouvet Island"),
        QStringLiteral("BW-Botswana"),
        QStringLiteral("BY-Belarus"),
        QStringLiteral("BZ-Belize"),
        QStringLiteral("CA-Canada"),
        QStringLiteral("CC-Cocos (Keeling) Islands"),
        QStringLiteral("CD-Democratic Republic of the Congo"),
        QStringLiteral("CF-Central African Republic"),
        QStringLiteral("CG-Congo"),
        QStringLiteral("CH-Switzerland"),
        QStringLiteral("CI-Cote D'Ivoire (Ivory Coast)"),
        QStringLiteral("CK-Cook Islands"),
        QStringLiteral("CL-Chile"),
        QStringLiteral("CM-Cameroon"),
        QStringLiteral("CN-China"),
        QStringLiteral("CO-Colombia"),
        QStringLiteral("CR-Costa Rica"),
        QStringLiteral("CS-Serbia and Montenegro"),
        QStringLiteral("CU-Cuba"),
        QStringLiteral("CV-Cape Verde"),
        QStringLiteral("CX-Christmas Island"),
        QStringLiteral("CY-Cyprus"),
        QStringLiteral("CZ-Czech Republic"),
        QStringLiteral("DE-Germany"),
        QStringLiteral("DJ-Djibouti"),
        QStringLiteral("DK-Denmark"),
        QStringLiteral("DM-Dominica"),
        QStringLiteral("DO-Dominican Republic"),
        QStringLiteral("DZ-Algeria"),
        QStringLiteral("EC-Ecuador"),
        QStringLiteral("EE-Estonia"),
        QStringLiteral("EG-Egypt"),
        QStringLiteral("EH-Western Sahara"),
        QStringLiteral("ER-Eritrea"),
        QStringLiteral("ES-Spain"),
        QStringLiteral("ET-Ethiopia"),
        QStringLiteral("FI-Finland"),
        QStringLiteral("FJ-Fiji"),
        QStringLiteral("FK-Falkland Islands (Malvinas)"),
        QStringLiteral("FM-Federated States of Micronesia"),
        QStringLiteral("FO-Faroe Islands"),
        QStringLiteral("FR-France"),
        QStringLiteral("FX-France, Metropolitan"),
        QStringLiteral("GA-Gabon"),
        QStringLiteral("GB-Great Britain (UK)"),
        QStringLiteral("GD-Grenada"),
        QStringLiteral("GE-Georgia"),
        QStringLiteral("GF-French Guiana"),
        QStringLiteral("GH-Ghana"),
        QStringLiteral("GI-Gibraltar"),
        QStringLiteral("GL-Greenland"),
        QStringLiteral("GM-Gambia"),
        QStringLiteral("GN-Guinea"),
        QStringLiteral("GP-Guadeloupe"),
        QStringLiteral("GQ-Equatorial Guinea"),
        QStringLiteral("GR-Greece"),
        QStringLiteral("GS-S. Georgia and S. Sandwich Islands"),
        QStringLiteral("GT-Guatemala"),
        QStringLiteral("GU-Guam"),
        QStringLiteral("GW-Guinea-Bissau"),
        QStringLiteral("GY-Guyana"),
        QStringLiteral("HK-Hong Kong"),
        QStringLiteral("HM-Heard Island and McDonald Island"),
        QStringLiteral("HN-Honduras"),
        QStringLiteral("HR-Croatia (Hrvatska)"),
        QStringLiteral("HT-Haiti"),
        QStringLiteral("HU-Hungary"),
        QStringLiteral("ID-Indonesia"),
        QStringLiteral("IE-Ireland"),
        QStringLiteral("IL-Israel"),
        QStringLiteral("IN-India"),
        QStringLiteral("IO-British Indian Ocean Territory"),
        QStringLiteral("IQ-Iraq"),
        QStringLiteral("IR-Iran"),
        QStringLiteral("IS-Iceland"),
        QStringLiteral("IT-Italy"),
        QStringLiteral("JM-Jamaica"),
        QStringLiteral("JO-Jordan"),
        QStringLiteral("JP-Japan"),
        QStringLiteral("KE-Kenya"),
        QStringLiteral("KG-Kyrgyzstan"),
        QStringLiteral("KH-Cambodia"),
        QStringLiteral("KI-Kiribati"),
        QStringLiteral("KM-Comoros"),
        QStringLiteral("KN-Saint Kitts and Nevis"),
        QStringLiteral("KP-Korea (North)"),
        QStringLiteral("KR-Korea (South)"),
        QStringLiteral("KW-Kuwait"),
        QStringLiteral("KY-Cayman Islands"),
        QStringLiteral("KZ-Kazakhstan"),
        QStringLiteral("LA-Laos"),
        QStringLiteral("LB-Lebanon"),
        QStringLiteral("LC-Saint Lucia"),
        QStringLiteral("LI-Liechtenstein"),
        QStringLiteral("LK-Sri Lanka"),
        QStringLiteral("LR-Liberia"),
        QStringLiteral("LS-Lesotho"),
        QStringLiteral("LT-Lithuania"),
        QStringLiteral("LU-Luxembourg"),
        QStringLiteral("LV-Latvia"),
        QStringLiteral("LY-Libya"),
        QStringLiteral("MA-Morocco"),
        QStringLiteral("MC-Monaco"),
        QStringLiteral("MD-Moldova"),
        QStringLiteral("MG-Madagascar"),
        QStringLiteral("MH-Marshall Islands"),
        QStringLiteral("MK-Macedonia"),
        QStringLiteral("ML-Mali"),
        QStringLiteral("MM-Myanmar"),
        QStringLiteral("MN-Mongolia"),
        QStringLiteral("MO-Macao"),
        QStringLiteral("MP-Northern Mariana Islands"),
        QStringLiteral("MQ-Martinique"),
        QStringLiteral("MR-Mauritania"),
        QStringLiteral("MS-Montserrat"),
        QStringLiteral("MT-Malta"),
        QStringLiteral("MU-Mauritius"),
        QStringLiteral("MV-Maldives"),
        QStringLiteral("MW-Malawi"),
        QStringLiteral("MX-Mexico"),
        QStringLiteral("MY-Malaysia"),
        QStringLiteral("MZ-Mozambique"),
        QStringLiteral("NA-Namibia"),
        QStringLiteral("NC-New Caledonia"),
        QStringLiteral("NE-Niger"),
        QStringLiteral("NF-Norfolk Island"),
        QStringLiteral("NG-Nigeria"),
        QStringLiteral("NI-Nicaragua"),
        QStringLiteral("NL-Netherlands"),
        QStringLiteral("NO-Norway"),
        QStringLiteral("NP-Nepal"),
        QStringLiteral("NR-Nauru"),
        QStringLiteral("NU-Niue"),
        QStringLiteral("NZ-New Zealand (Aotearoa)"),
        QStringLiteral("OM-Oman"),
        QStringLiteral("PA-Panama"),
        QStringLiteral("PE-Peru"),
        QStringLiteral("PF-French Polynesia"),
        QStringLiteral("PG-Papua New Guinea"),
        QStringLiteral("PH-Philippines"),
        QStringLiteral("PK-Pakistan"),
        QStringLiteral("PL-Poland"),
        QStringLiteral("PM-Saint Pierre and Miquelon"),
        QStringLiteral("PN-Pitcairn"),
        QStringLiteral("PR-Puerto Rico"),
        QStringLiteral("PS-Palestinian Territory"),
        QStringLiteral("PT-Portugal"),
        QStringLiteral("PW-Palau"),
        QStringLiteral("PY-Paraguay"),
        QStringLiteral("QA-Qatar"),
        QStringLiteral("RE-Reunion"),
        QStringLiteral("RO-Romania"),
        QStringLiteral("RU-Russian Federation"),
        QStringLiteral("RW-Rwanda"),
        QStringLiteral("SA-Saudi Arabia"),
        QStringLiteral("SB-Solomon Islands"),
        QStringLiteral("SC-Seychelles"),
        QStringLiteral("SD-Sudan"),
        QStringLiteral("SE-Sweden"),
        QStringLiteral("SG-Singapore"),
        QStringLiteral("SH-Saint Helena"),
        QStringLiteral("SI-Slovenia"),
        QStringLiteral("SJ-Svalbard and Jan Mayen"),
        QStringLiteral("SK-Slovakia"),
        QStringLiteral("SL-Sierra Leone"),
        QStringLiteral("SM-San Marino"),
        QStringLiteral("SN-Senegal"),
        QStringLiteral("SO-Somalia"),
        QStringLiteral("SR-Suriname"),
        QStringLiteral("ST-Sao Tome and Principe"),
        QStringLiteral("SU-USSR (former)"),
        QStringLiteral("SV-El Salvador"),
        QStringLiteral("SY-Syria"),
        QStringLiteral("SZ-Swaziland"),
        QStringLiteral("TC-Turks and Caicos Islands"),
        QStringLiteral("TD-Chad"),
        QStringLiteral("TF-French Southern Territories"),
        QStringLiteral("TG-Togo"),
        QStringLiteral("TH-Thailand"),
        QStringLiteral("TJ-Tajikistan"),
        QStringLiteral("TK-Tokelau"),
        QStringLiteral("TL-Timor-Leste"),
        QStringLiteral("TM-Turkmenistan"),
        QStringLiteral("TN-Tunisia"),
        QStringLiteral("TO-Tonga"),
        QStringLiteral("TP-East Timor"),
        QStringLiteral("TR-Turkey"),
        QStringLiteral("TT-Trinidad and Tobago"),
        QStringLiteral("TV-Tuvalu"),
        QStringLiteral("TW-Taiwan"),
        QStringLiteral("TZ-Tanzania"),
        QStringLiteral("UA-Ukraine"),
        QStringLiteral("UG-Uganda"),
        QStringLiteral("UK-United Kingdom"),
        QStringLiteral("UM-United States Minor Outlying Islands"),
        QStringLiteral("US-United States"),
        QStringLiteral("UY-Uruguay"),
        QStringLiteral("UZ-Uzbekistan"),
        QStringLiteral("VA-Vatican City State (Holy See)"),
        QStringLiteral("VC-Saint Vincent and the Grenadines"),
        QStringLiteral("VE-Venezuela"),
        QStringLiteral("VG-Virgin Islands (British)"),
        QStringLiteral("VI-Virgin Islands (U.S.)"),
        QStringLiteral("VN-Viet Nam"),
        QStringLiteral("VU-Vanuatu"),
        QStringLiteral("WF-Wallis and Futuna"),
        QStringLiteral("WS-Samoa"),
        QStringLiteral("YE-Yemen"),
        QStringLiteral("YT-Mayotte"),
        QStringLiteral("YU-Yugoslavia (former)"),
        QStringLiteral("ZA-South Africa"),
        QStringLiteral("ZM-Zambia"),
        QStringLiteral("ZR-Zaire (former)"),
        QStringLiteral("ZW-Zimbabwe"),
    };
    rows << QStringLiteral("Other-Not listed");
    return rows;
}

} // namespace

const QStringList& fixedRows() {
    static const QStringList rows = buildFixedRows();
    return rows;
}

QString storedValue(int index, const QString& text) {
    return index > 0 ? text : kShowAllValue;
}

int choiceRow(const QComboBox* combo) {
    return combo ? combo->findText(combo->currentText(), Qt::MatchFixedString) : -1;
}

QString storedChoice(const QComboBox* combo) {
    if (!combo) return kShowAllValue;
    const int row = choiceRow(combo);
    return storedValue(row, combo->itemText(row));
}

QString regionCode(const QString& stored) {
    const qsizetype dash = stored.indexOf(QLatin1Char('-'));
    return dash < 0 ? stored : stored.left(dash);
}

} // namespace countries

namespace modProgramSpecific {

void SetupCountryCombobox(QComboBox* combo) {
    if (!combo) return;
    QStringList rows;
    rows.reserve(countries::fixedRows().size() + 1);
    rows << modLanguages::getCaption(QStringLiteral("MSG_SHOWALL"));
    rows << countries::fixedRows();
    combo->clear();
    combo->addItems(rows);
    // Adding rows to an empty combo box selects the first one; the list itself
    // selects nothing.
    combo->setCurrentIndex(-1);
}

} // namespace modProgramSpecific
