"""Italian texts of the inversion run command: the pick check and the
summary box of the run."""
TEXTS = {
    "Warning:": "Attenzione:",
    "Uncomplete set of picks. \n \n": "Insieme di picking incompleto. \n \n",
    "Do you want to run tomography inversion anyway? ": "Eseguire comunque l'inversione tomografica? ",
    "Inversion results": "Risultati dell'inversione",
}
