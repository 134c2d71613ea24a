"""Italian texts of New (trace files chooser and its messages), the About box,
the licence viewer, the user guide and the update check."""
TEXTS = {
    "Open Seismic Trace": "Apri tracce sismiche",
    "Seismic traces (*.sg2 *.seg2 *.dat *.sgy *.segy *.su);;SEG2 format (*.sg2 *.dat *.seg2);;"
    "SEG-Y format (*.sgy *.segy);;Seismic Unix format (*.su);;All Files (*)":
        "Tracce sismiche (*.sg2 *.seg2 *.dat *.sgy *.segy *.su);;Formato SEG2 (*.sg2 *.dat *.seg2);;"
        "Formato SEG-Y (*.sgy *.segy);;Formato Seismic Unix (*.su);;Tutti i file (*)",
    "Error occured": "Si è verificato un errore",
    "Error while loading one or more traces.": "Errore durante il caricamento di una o più tracce.",
    "Unsupported file format.": "Formato di file non supportato.",
    "The file cannot be read.": "Il file non può essere letto.",
    "File: %1": "File: %1",
    "(m)": "(m)",
    "log(Signal intensity)": "log(Intensità del segnale)",
    "/Quickstartmorvelian.pdf": "/Quickstartmorvelian.pdf",
    "The user guide was not found:\n%1": "La guida utente non è stata trovata:\n%1",
    "No application could open the user guide. You can open it by hand:\n%1":
        "Nessuna applicazione ha potuto aprire la guida utente. Puoi aprirla a mano:\n%1",
    "morvelian Licence": "Licenza di morvelian",
    "Open source license": "Licenza open source",
    "Close": "Chiudi",
    "license": "licenza",
    "Failed to check for updates.": "Impossibile verificare la disponibilità di aggiornamenti.",
    "No updates available.": "Nessun aggiornamento disponibile.",
    "New version available!": "Nuova versione disponibile!",
    "A new version of Morvelian is available. Do you want to download it?":
        "È disponibile una nuova versione di Morvelian. Vuoi scaricarla?",
    "Load Project": "Apri progetto",
    "the on-line help": "l'aiuto in linea",
    "No browser could open %1. You can open it by hand:\n%2":
        "Nessun browser ha potuto aprire %1. Puoi aprirlo a mano:\n%2",
    "the download page": "la pagina di download",
    "%1 of the chosen files cannot be read.": "%1 dei file scelti non possono essere letti.",
    "No survey was made of the chosen files; the open survey is unchanged.":
        "Con i file scelti non è stato creato alcun rilievo; il rilievo aperto non è cambiato.",
    "New": "Nuovo",
    "Reading the shot files: %1 of %2 read": "Lettura dei file degli scoppi: %1 di %2 letti",
    "The chosen files hold no trace": "I file scelti non contengono tracce",
    "The chosen files hold the traces of a single geophone": "I file scelti contengono le tracce di un solo geofono",
    ": a tomographic section needs geophones at two or more positions.\n"
    "Choose in File > New the trace files of geophones at two or more positions.":
        ": una sezione tomografica richiede geofoni in due o più posizioni.\n"
        "Scegli in File > Nuovo i file delle tracce di geofoni in due o più posizioni.",
}
