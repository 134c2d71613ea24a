"""Italian texts of the data exports: exchange file, velocity text files, KML."""
TEXTS = {
    "Error": "Errore",
    "Warning": "Attenzione",
    "Save TravelTimeExchange": "Salva TravelTimeExchange",
    "Open Travel Time Exchange format (*.otte);;All Files (*)":
        "Formato Open Travel Time Exchange (*.otte);;Tutti i file (*)",
    "Export Gridded Data": "Esporta dati grigliati",
    "Save gridded tomographic velocity in a text file (*.txt);;All Files (*)":
        "Salva la velocità tomografica grigliata in un file di testo (*.txt);;Tutti i file (*)",
    "Export average velocity": "Esporta la velocità media",
    "Save vertical profile of velocity in a text file (*.txt);;All Files (*)":
        "Salva il profilo verticale di velocità in un file di testo (*.txt);;Tutti i file (*)",
    "Geographical coordinates are missing, data cannot be exported in KML format":
        "Mancano le coordinate geografiche, i dati non possono essere esportati in formato KML",
    "Set them with %1.": "Impostale con %1.",
    "Export Seismic Line to KML": "Esporta la linea sismica in KML",
    "KML (*.kml);;All Files (*)": "KML (*.kml);;Tutti i file (*)",
    " Shots and Receivers ": " Scoppi e ricevitori ",
    "The file %1 cannot be opened for writing: %2": "Il file %1 non può essere aperto in scrittura: %2",
    "The file %1 could not be written: %2": "Non è stato possibile scrivere il file %1: %2",
    "The survey has no shot: there is nothing to write into an exchange file.":
        "Il rilievo non ha scoppi: non c'è nulla da scrivere in un file di scambio.",
    "Spread %1 has no receivers: the exchange file could not be read back.":
        "Lo stendimento %1 non ha ricevitori: il file di scambio non potrebbe essere riletto.",
    "Shot %1 belongs to no spread: the exchange file could not be read back.":
        "Lo scoppio %1 non appartiene ad alcuno stendimento: il file di scambio non potrebbe essere riletto.",
    "Shot %1 has no picks: the exchange file could not be read back.":
        "Lo scoppio %1 non ha picking: il file di scambio non potrebbe essere riletto.",
    "The survey holds a position or a pick that is not a number: the exchange file could not be read back.":
        "Il rilievo contiene una posizione o un picking che non è un numero: il file di scambio non potrebbe "
        "essere riletto.",
    "There is no velocity model to export.": "Non c'è alcun modello di velocità da esportare.",
    "The coordinate system EPSG:%1 cannot be used: %2": "Il sistema di coordinate EPSG:%1 non può essere usato: %2",
    "The point %1 m along the line cannot be placed on the map (EPSG:%2).":
        "Il punto a %1 m lungo la linea non può essere posizionato sulla mappa (EPSG:%2).",
    "Shot %1 has not one pick per receiver of its spread: the exchange file could not be read back.":
        "Lo scoppio %1 non ha un picking per ogni ricevitore del suo stendimento: il file di scambio non potrebbe essere riletto.",
}
