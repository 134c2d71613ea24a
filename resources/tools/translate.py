"""Fills the translations of resources/languages/lang_it.ts (Italian) and
lang_en.ts (English, the source texts themselves) after lupdate has collected
the texts. Run: /usr/bin/python3 resources/tools/translate.py
Texts without an Italian entry here stay unfinished (shown in English)."""
import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
LANGUAGES = os.path.join(HERE, "..", "languages")

ITALIAN = {
    "Dialog": "Finestra",
    "Language": "Lingua",
    "App Style": "Stile dell'applicazione",
    "Application style:": "Stile dell'applicazione:",
    "Automatic": "Automatico",
    "Dark theme": "Tema scuro",
    "Light theme": "Tema chiaro",
    "Traveltime Visualization": "Visualizzazione dei tempi di arrivo",
    "Use two colors visualization": "Usa la visualizzazione a due colori",
    "Trace Visualization": "Visualizzazione delle tracce",
    "Fill Wiggle": "Riempi la traccia",
    "Show Filtered (if already filtered)": "Mostra le tracce filtrate (se già filtrate)",
    "Cut Horizontally (not to mix djacent traces up)": "Taglia orizzontalmente (per non sovrapporre tracce adiacenti)",
    "Horizontal Zoom In": "Ingrandimento orizzontale",
    "Show all traces side by side": "Mostra tutte le tracce affiancate",
    "User Settings": "Impostazioni utente",
    "Languages": "Lingue",
    "Morvelian - User Settings": "Morvelian - Impostazioni utente",
    "Select your language:": "Scegli la lingua:",
    "morvelian 2025.0": "morvelian 2025.0",
    "Traces": "Tracce",
    "Travel times": "Tempi di arrivo",
    "Amplitudes (log)": "Ampiezze (log)",
    "Show computed Travel Times": "Mostra i tempi di arrivo calcolati",
    "Show All Picks": "Mostra tutti i picking",
    "Show amplitude sampling windows": "Mostra le finestre di campionamento delle ampiezze",
    "Show Only Traces": "Mostra solo le tracce",
    "Show Filtered Traces": "Mostra le tracce filtrate",
    "Show travel times tollerance": "Mostra la tolleranza dei tempi di arrivo",
    "Target curves": "Dromocrone",
    "Attenuation": "Attenuazione",
    "Tomographic profile": "Profilo tomografico",
    "File": "File",
    "Export": "Esporta",
    "KML": "KML",
    "Project": "Progetto",
    "Processing": "Elaborazione",
    "View": "Visualizza",
    "Show Velocity Gradient": "Mostra il gradiente di velocità",
    "Show Geophones": "Mostra i geofoni",
    "Help": "Aiuto",
    "toolBar": "Barra degli strumenti",
    "New...": "Nuovo...",
    "Import TravelTimes...": "Importa i tempi di arrivo...",
    "Load traveltimes": "Carica i tempi di arrivo",
    "Apply smoothing": "Applica la levigatura",
    "Run tomography inversion": "Esegui l'inversione tomografica",
    "Grid view": "Vista a griglia",
    "Smooth view": "Vista levigata",
    "Export tomographic data ...": "Esporta i dati tomografici ...",
    "Next": "Successivo",
    "Show the next seismic file": "Mostra il file sismico successivo",
    "Prev": "Precedente",
    "Show the previous file": "Mostra il file precedente",
    "Define model velocity...": "Definisci la velocità del modello...",
    "Load Project...": "Apri progetto...",
    "Save Project As...": "Salva progetto con nome...",
    "Images ...": "Immagini ...",
    "AutoPick": "Picking automatico",
    "About": "Informazioni",
    "Geometry ...": "Geometria ...",
    "Grid ...": "Griglia ...",
    "PDF ...": "PDF ...",
    "Palette Options...": "Opzioni della tavolozza...",
    "ODT...": "ODT...",
    "Exit": "Esci",
    "On line help": "Aiuto in linea",
    "Show Rays": "Mostra i raggi",
    "Overlay the seismic rays to profile": "Sovrapponi i raggi sismici al profilo",
    "Fill wiggle": "Riempi la traccia",
    "Settings": "Impostazioni",
    "Show Contour Lines": "Mostra le isolinee",
    "Set geographic coordinates ...": "Imposta le coordinate geografiche ...",
    "Reset View": "Ripristina la vista",
    "Save Project": "Salva progetto",
    "Vertical Gradient": "Gradiente verticale",
    "Laplacian Gradient": "Gradiente laplaciano",
    "Show Tomographic Profile": "Mostra il profilo tomografico",
    "User guide": "Guida utente",
    "Filter...": "Filtro...",
    "Apply Tacet": "Applica Tacet",
    "Apply Tacet - The Noise Reduction tool for seismic refraction data":
        "Applica Tacet - lo strumento di riduzione del rumore per i dati di sismica a rifrazione",
    "AGC": "AGC",
    "Refraction (GRM) ...": "Rifrazione (GRM) ...",
    "Refraction processing applying GRM": "Elaborazione a rifrazione con il metodo GRM",
    "Small": "Piccoli",
    "Normal": "Normali",
    "Large": "Grandi",
    "Show refraction": "Mostra la rifrazione",
    "Show scalarbar": "Mostra la barra dei colori",
    "Screenshot": "Schermata",
    "Take a Screenshot of the tomographic profile": "Cattura una schermata del profilo tomografico",
    "Export TravelTimes...": "Esporta i tempi di arrivo...",
    "Show Information Density Layer": "Mostra la densità di informazione",
    "Show Grid Lines": "Mostra le linee della griglia",
    "Set title ...": "Imposta il titolo ...",
    "Set prject title": "Imposta il titolo del progetto",
    "Show title ...": "Mostra il titolo ...",
    "Tomography to text file ...": "Tomografia su file di testo ...",
    "Export tomography as a XYZVelocity gridded text file":
        "Esporta la tomografia come file di testo a griglia XYZ-velocità",
    "Tomographic profile ...": "Profilo tomografico ...",
    "Seismic line ...": "Linea sismica ...",
    "Export seismic line to KML": "Esporta la linea sismica in KML",
    "Vertical average velocity profile ...": "Profilo verticale della velocità media ...",
    "Normalized vertical gradient": "Gradiente verticale normalizzato",
    "Show the map of z*(dv/dz)/v": "Mostra la mappa di z*(dv/dz)/v",
    "Show Attenuation Tomography Profile": "Mostra il profilo tomografico dell'attenuazione",
    "AutoAmplitude sampling ...": "Campionamento automatico delle ampiezze ...",
    "Show Q-Factor Tomography": "Mostra la tomografia del fattore Q",
    "View travel times table ...": "Tabella dei tempi di arrivo ...",
    "Set sempling window": "Imposta la finestra di campionamento",
    "Restore previous model": "Ripristina il modello precedente",
    "Set travel times tollerance ... ": "Imposta la tolleranza dei tempi di arrivo ... ",
    "Enable attenuation processing...": "Abilita l'elaborazione dell'attenuazione...",
    "Enable attenuation processing at project level": "Abilita l'elaborazione dell'attenuazione per il progetto",
    "Show intensity map": "Mostra la mappa di intensità",
    "Define frequence...": "Definisci la frequenza...",
    "Define frequence of refracted signal to compute QFactor tomography":
        "Definisci la frequenza del segnale rifratto per calcolare la tomografia del fattore Q",
    "Check for update": "Cerca aggiornamenti",
    "Zoom In": "Ingrandisci",
    "Zoom Out": "Riduci",
    "Zoom Time In": "Ingrandisci il tempo",
    "Zoom Time Out": "Riduci il tempo",
    "The document has been modified": "Il documento è stato modificato",
    "Do you want to save your changes?": "Vuoi salvare le modifiche?",
    "Save Project As": "Salva progetto con nome",
    "Saving projects is not available yet.": "Il salvataggio dei progetti non è ancora disponibile.",
    "Form": "Modulo",
}

# Key names in shortcuts stay as they are in every language.
KEEP = {"Ctrl+N", "Ctrl+R", "Shift+Num+Right", "Shift+Num+Left", "Ctrl+A", "Ctrl+Shift+S", "Meta+Q", "F1",
        "Ctrl+S", "Ctrl+T"}


def fill(path, lookup):
    tree = ET.parse(path)
    missing = []
    for message in tree.getroot().iter("message"):
        source = message.find("source").text or ""
        translation = message.find("translation")
        text = source if source in KEEP else lookup(source)
        if text is None:
            missing.append(source)
            continue
        translation.text = text
        translation.attrib.pop("type", None)
    tree.write(path, encoding="utf-8", xml_declaration=True)
    with open(path, encoding="utf-8") as source:
        body = source.read()
    with open(path, "w", encoding="utf-8") as out:
        out.write(body.replace("<?xml version='1.0' encoding='utf-8'?>", '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>'))
    return missing


def main():
    missing = fill(os.path.join(LANGUAGES, "lang_it.ts"), ITALIAN.get)
    fill(os.path.join(LANGUAGES, "lang_en.ts"), lambda source: source)
    for text in missing:
        print("no Italian text for:", text)


if __name__ == "__main__":
    main()
