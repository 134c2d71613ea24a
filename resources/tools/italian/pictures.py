"""Italian texts of the pictures: export options dialog, picture set, screenshot."""
TEXTS = {
    "Export Images": "Esporta immagini",
    "Set images to be included in the document": "Scegli le immagini da includere nel documento",
    "Select background color": "Scegli il colore di sfondo",
    "File Basename: ": "Nome base dei file: ",
    "Backgroung Color:": "Colore di sfondo:",
    "...": "...",
    "Equidistant palette labels": "Etichette della palette equidistanti",
    "Horizontal color bar": "Barra dei colori orizzontale",
    "Font scaling factor:": "Fattore di scala dei caratteri:",
    "Font scale: values greater than 1 -> larger font":
        "Scala dei caratteri: valori maggiori di 1 -> caratteri più grandi",
    "Use new image rendering engine": "Usa il nuovo motore di resa delle immagini",
    "Morvelian uses a graphical engine based on user hardware. The new engine try to maximize the size of the "
    "profile.  ":
        "Morvelian usa un motore grafico basato sull'hardware dell'utente. Il nuovo motore cerca di ingrandire "
        "il più possibile il profilo.  ",
    "Number of isolines labels: ": "Numero di etichette delle isolinee: ",
    "Less": "Meno",
    "More": "Più",
    "Plots to be exported:    ": "Grafici da esportare:    ",
    "Profile": "Profilo",
    "Profile with rays": "Profilo con raggi",
    "Profile with isolines": "Profilo con isolinee",
    "Profile with filled isolines ": "Profilo con isolinee riempite ",
    "Profile with vertical gradient": "Profilo con gradiente verticale",
    "Profile with rays + vertical gradient": "Profilo con raggi + gradiente verticale",
    "Profile with isolines + vertical gradient": "Profilo con isolinee + gradiente verticale",
    "Profile with laplacian gradient": "Profilo con gradiente laplaciano",
    "Profile with rays + laplacian gradient": "Profilo con raggi + gradiente laplaciano",
    "Profile with isolines + laplacian gradient": "Profilo con isolinee + gradiente laplaciano",
    "Set screenshot scale:": "Scala dell'istantanea:",
    "(<1 smaller than screen; >1 larger than screen) ":
        "(<1 più piccola dello schermo; >1 più grande dello schermo) ",
    "Confirm file replace": "Conferma la sostituzione del file",
    "The following file already exists. Do you want to replace it?\n\n":
        "Il file seguente esiste già. Vuoi sostituirlo?\n\n",
    "Writing the pictures...": "Scrittura delle immagini...",
    "Writing %1": "Scrittura di %1",
    "Images": "Immagini",
    "Cancel": "Annulla",
    "there is no picture to write": "non c'è alcuna immagine da scrivere",
    "the file name names no picture format": "il nome del file non indica alcun formato di immagine",
    "Select Output Folder": "Scegli la cartella di destinazione",
    "Save Screenshot": "Salva l'istantanea",
    "Image file png (*.png)": "File immagine png (*.png)",
    "These pictures could not be written:": "Non è stato possibile scrivere queste immagini:",
}
