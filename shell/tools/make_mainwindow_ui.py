"""Writes shell/morvelian_mainwindows.ui, the main window's Designer form, from
the tables below (64 actions, menus, tool bars, widget tree). Run:
    /usr/bin/python3 shell/tools/make_mainwindow_ui.py
The form is committed; edit the tables and run this again to change it."""
import os
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "morvelian_mainwindows.ui")

# name: (text, shortcut, icon, tooltip, checkable, checked, enabled)
A = {}


def act(name, text, shortcut="", icon="", tip="", checkable=False, checked=False, enabled=True):
    A[name] = (text, shortcut, icon, tip, checkable, checked, enabled)


# File
act("actionNew", "New...", "Ctrl+N", ":/icons/new-file.png")
# "Ctrl+A" stays with Load Project: an accidental select-all press then opens
# a dialog instead of overwriting the picks of a shot by automatic picking.
act("actionLoad_Project", "Load Project...", "Ctrl+A", ":/icons/open-folder-with-document.png")
act("actionSave_Project", "Save Project", "Ctrl+S", ":/icons/save-file-option.png", enabled=False)
act("actionSave_Project_As", "Save Project As...", "Ctrl+Shift+S", ":/icons/save.png", enabled=False)
act("actionLoad_TT", "Import TravelTimes...", tip="Load traveltimes")
act("actionExport_TravelTimes", "Export TravelTimes...", enabled=False)
act("actionScreenshot", "Screenshot", icon=":/icons/screenshot.png",
    tip="Take a Screenshot of the tomographic profile", enabled=False)
act("actionSettings", "Settings")
# The desktops' own quit key (Command+Q on macOS, where Qt reads Ctrl as Command).
act("actionExit", "Exit", "Ctrl+Q")
# Export
act("actionGridded_Data", "Tomography to text file ...", tip="Export tomography as a XYZVelocity gridded text file")
act("actionExport_tomographic_data", "Export tomographic data ...", enabled=False)
act("actionVertical_average_velocity_profile", "Vertical average velocity profile ...", enabled=False)
act("actionExportTomographic_profile_2_KML", "Tomographic profile ...")
act("actionExportSeismic_line", "Seismic line ...", tip="Export seismic line to KML")
act("actionImages", "Images ...", icon=":/icons/png.png", enabled=False)
act("actionPDF", "PDF ...", icon=":/icons/pdf.png", enabled=False)
act("actionODT", "ODT...", icon=":/icons/odt-document-outlined-interface-symbol.png", enabled=False)
# Project
act("actionGeometry", "Geometry ...", icon=":/icons/settings.png", enabled=False)
act("actionGrid", "Grid ...", icon=":/icons/grid.png", enabled=False)
act("actionSet_geography_coordinates", "Set geographic coordinates ...", enabled=False)
act("actionSet_title", "Set title ...", "Ctrl+T", ":/icons/title.png", "Set prject title", enabled=False)
act("actionSet_travel_times_tollerance", "Set travel times tollerance ... ")
act("actionView_travel_times_table", "View travel times table ...", enabled=False)
act("actionEnable_attenuation_processing", "Enable attenuation processing...",
    tip="Enable attenuation processing at project level", checkable=True, enabled=False)
# Traces
act("actionNext_file", "Next", "Shift+Num+Right", ":/icons/next.png", "Show the next seismic file", enabled=False)
act("actionPrev_file", "Prev", "Shift+Num+Left", ":/icons/back.png", "Show the previous file", enabled=False)
act("actionAutoPick", "AutoPick", icon=":/icons/autopickingICO.png", enabled=False)
act("actionSample_amplitudes", "AutoAmplitude sampling ...", enabled=False)
act("actionSet_sempling_window", "Set sempling window", icon=":/set_amplitude_win", checkable=True, enabled=False)
act("actionFilter", "Filter...", enabled=False)
act("actionAGC", "AGC", enabled=False)
act("actionApply_Tacet", "Apply Tacet", icon=":/icons/Tacet_Icon.png",
    tip="Apply Tacet - The Noise Reduction tool for seismic refraction data", enabled=False)
act("actionShow_intensity_map", "Show intensity map", icon=":/heatmap", checkable=True, enabled=False)
# Processing
act("actionRefraction", "Refraction (GRM) ...", tip="Refraction processing applying GRM")
act("actionDefine_model_velocity", "Define model velocity...", enabled=False)
act("actionDefine_frequence", "Define frequence...",
    tip="Define frequence of refracted signal to compute QFactor tomography", enabled=False)
act("actionRun_tomography_inversion", "Run tomography inversion", "Ctrl+R", ":/icons/speed.png", enabled=False)
act("actionRestore_previous_model", "Restore previous model")
# View
act("actionShow_Tomographic_Profile", "Show Tomographic Profile", checkable=True, enabled=False)
act("actionShow_Attenuation_Tomography_Profile", "Show Attenuation Tomography Profile", checkable=True, enabled=False)
act("actionShow_Q_Factor_Tomography", "Show Q-Factor Tomography", checkable=True, enabled=False)
act("actionVertical_Gradient", "Vertical Gradient", checkable=True, enabled=False)
act("actionLaplacian_Gradient", "Laplacian Gradient", checkable=True, enabled=False)
act("actionNormalized_vertical_gradient", "Normalized vertical gradient", tip="Show the map of z*(dv/dz)/v",
    checkable=True, enabled=False)
act("actionShow_Information_Density_Layer", "Show Information Density Layer", checkable=True, enabled=False)
act("actionShow_rays", "Show Rays", tip="Overlay the seismic rays to profile", checkable=True, enabled=False)
act("actionShow_refraction", "Show refraction", checkable=True, enabled=False)
act("actionSmallGeo", "Small", checkable=True)
act("actionNormalGeo", "Normal", checkable=True, checked=True)
act("actionLargeGeo", "Large", checkable=True)
act("actionShow_Contour_Lines", "Show Contour Lines", icon=":/icons/isolines.png", enabled=False)
act("actionShow_scalarbar", "Show scalarbar", checkable=True, checked=True, enabled=False)
act("actionShow_Grid_Lines", "Show Grid Lines", checkable=True, enabled=False)
act("actionShow_title", "Show title ...", icon=":/icons/title.png", checkable=True, enabled=False)
act("actionPalette", "Palette Options...", icon=":/icons/pantone.png", enabled=False)
act("actionReset_View", "Reset View", enabled=False)
# Help
act("actionUser_guide", "User guide")
act("actionHelp", "On line help", "F1")
act("actionAbout", "About")
act("actionCheck_for_update", "Check for update")
# In no menu
act("actionApply_smoothing", "Apply smoothing", enabled=False)
act("actionGrid_view", "Grid view", checkable=True, enabled=False)
act("actionSmooth_view", "Smooth view", checkable=True, checked=True)
act("actionFill_wiggle", "Fill wiggle", checkable=True, checked=True, enabled=False)

ORDER = """actionNew actionLoad_TT actionApply_smoothing actionRun_tomography_inversion actionGrid_view
actionSmooth_view actionExport_tomographic_data actionNext_file actionPrev_file actionDefine_model_velocity
actionLoad_Project actionSave_Project_As actionImages actionAutoPick actionAbout actionGeometry actionGrid
actionPDF actionPalette actionODT actionExit actionHelp actionShow_rays actionFill_wiggle actionSettings
actionShow_Contour_Lines actionSet_geography_coordinates actionReset_View actionSave_Project
actionVertical_Gradient actionLaplacian_Gradient actionShow_Tomographic_Profile actionUser_guide actionFilter
actionApply_Tacet actionAGC actionRefraction actionSmallGeo actionNormalGeo actionLargeGeo actionShow_refraction
actionShow_scalarbar actionScreenshot actionExport_TravelTimes actionShow_Information_Density_Layer
actionShow_Grid_Lines actionSet_title actionShow_title actionGridded_Data actionExportTomographic_profile_2_KML
actionExportSeismic_line actionVertical_average_velocity_profile actionNormalized_vertical_gradient
actionShow_Attenuation_Tomography_Profile actionSample_amplitudes actionShow_Q_Factor_Tomography
actionView_travel_times_table actionSet_sempling_window actionRestore_previous_model
actionSet_travel_times_tollerance actionEnable_attenuation_processing actionShow_intensity_map
actionDefine_frequence actionCheck_for_update""".split()
assert len(ORDER) == 64 and set(ORDER) == set(A), (len(ORDER), set(A) ^ set(ORDER))

SEP = "-"
# Menus: (object name, title, enabled, items); an item is an action, SEP or a sub-menu name.
MENUS = {
    "menuFile": ("File", True, ["actionNew", "actionLoad_Project", "actionSave_Project", "actionSave_Project_As", SEP,
                                "actionLoad_TT", "actionExport_TravelTimes", SEP, "menuExport", "actionScreenshot",
                                SEP, "actionSettings", SEP, "actionExit"]),
    "menuExport": ("Export", True, ["actionGridded_Data", "actionExport_tomographic_data",
                                    "actionVertical_average_velocity_profile", SEP, "menuKML", SEP, "actionImages",
                                    "actionPDF", "actionODT"]),
    "menuKML": ("KML", True, ["actionExportTomographic_profile_2_KML", "actionExportSeismic_line"]),
    "menuView": ("View", True, [SEP, "actionShow_Tomographic_Profile", "actionShow_Attenuation_Tomography_Profile",
                                "actionShow_Q_Factor_Tomography", "menuShow_velocity_gradient",
                                "actionShow_Information_Density_Layer", SEP, "actionShow_rays",
                                "actionShow_refraction", "menuShow_Geophones", "actionShow_Contour_Lines",
                                "actionShow_scalarbar", "actionShow_Grid_Lines", "actionShow_title", SEP,
                                "actionPalette", SEP, "actionReset_View"]),
    "menuShow_velocity_gradient": ("Show Velocity Gradient", False, ["actionVertical_Gradient",
                                                                      "actionLaplacian_Gradient",
                                                                      "actionNormalized_vertical_gradient"]),
    "menuShow_Geophones": ("Show Geophones", True, ["actionSmallGeo", "actionNormalGeo", "actionLargeGeo"]),
    "menuTraces": ("Traces", True, ["actionNext_file", "actionPrev_file", SEP, "actionAutoPick", SEP,
                                    "actionSample_amplitudes", "actionSet_sempling_window", SEP, "actionFilter",
                                    "actionAGC", "actionApply_Tacet", SEP, "actionShow_intensity_map"]),
    "menuHelp": ("Help", True, ["actionUser_guide", "actionHelp", "actionAbout", SEP, "actionCheck_for_update"]),
    "menuProject": ("Project", True, ["actionGeometry", "actionGrid", "actionSet_geography_coordinates",
                                      "actionSet_title", "actionSet_travel_times_tollerance", SEP,
                                      "actionView_travel_times_table", SEP, "actionEnable_attenuation_processing"]),
    "menuProcessing": ("Processing", True, ["actionRefraction", SEP, "actionDefine_model_velocity",
                                            "actionDefine_frequence", SEP, "actionRun_tomography_inversion", SEP,
                                            "actionRestore_previous_model"]),
}
MENU_BAR = ["menuFile", "menuProject", "menuTraces", "menuProcessing", "menuView", "menuHelp"]
TOOLBARS = [
    ("mainToolBar", None, ["actionNew", "actionLoad_Project", "actionSave_Project", "actionSave_Project_As", SEP,
                           "actionScreenshot", "actionImages", "actionPDF", "actionODT"]),
    ("trace_toolBar", "toolBar", ["actionPrev_file", "actionNext_file", SEP, "actionShow_intensity_map", SEP,
                                  "actionAutoPick", "actionSet_sempling_window", SEP, "actionApply_Tacet",
                                  "actionAGC"]),
    ("tomography_toolBar", "toolBar", ["actionRun_tomography_inversion", "actionShow_Contour_Lines",
                                       "actionPalette"]),
]


def string_prop(name, value, translatable=True):
    notr = "" if translatable else ' notr="true"'
    return '<property name="%s"><string%s>%s</string></property>' % (name, notr, escape(value))


def bool_prop(name, value):
    return '<property name="%s"><bool>%s</bool></property>' % (name, "true" if value else "false")


def icon_prop(path):
    return ('<property name="icon"><iconset><normaloff>%s</normaloff>%s</iconset></property>' % (path, path))


def margins(left, top=None, right=None, bottom=None):
    top = left if top is None else top
    right = left if right is None else right
    bottom = left if bottom is None else bottom
    out = []
    for side, value in (("left", left), ("top", top), ("right", right), ("bottom", bottom)):
        if value is not None:
            out.append('<property name="%sMargin"><number>%d</number></property>' % (side, value))
    return "".join(out)


def size_prop(name, w, h):
    return '<property name="%s"><size><width>%d</width><height>%d</height></size></property>' % (name, w, h)


def layout(cls, name, body, extra="", spacing=6, stretch=None):
    attr = ' stretch="%s"' % stretch if stretch else ""
    return ('<layout class="%s" name="%s"%s><property name="spacing"><number>%d</number></property>%s%s</layout>'
            % (cls, name, attr, spacing, extra, body))


def item(content, row=None, col=None):
    if row is None:
        return "<item>%s</item>" % content
    return '<item row="%d" column="%d">%s</item>' % (row, col, content)


def widget(cls, name, body="", props=""):
    return '<widget class="%s" name="%s">%s%s</widget>' % (cls, name, props, body)


def checkbox(name, text, enabled=True):
    return widget("QCheckBox", name, props=string_prop("text", text) + ("" if enabled else bool_prop("enabled", False)))


def tab(name, title, lay, enabled=None):
    props = '<attribute name="title"><string>%s</string></attribute>' % escape(title)
    if enabled is not None:
        props += bool_prop("enabled", enabled)
    return widget("QWidget", name, lay, props)


def central():
    trace_view = widget("drawTraces", "widget_3",
                        props=bool_prop("enabled", True) + '<property name="focusPolicy"><enum>Qt::ClickFocus</enum></property>')
    contents = widget("QWidget", "scrollAreaWidgetContents",
                      layout("QGridLayout", "gridLayout_5", item(trace_view, 1, 1), margins(2)),
                      '<property name="geometry"><rect><x>0</x><y>0</y><width>280</width><height>378</height></rect></property>')
    scroll = widget("QScrollArea", "scrollArea", contents, bool_prop("widgetResizable", True))
    pane0 = widget("QWidget", "widget_4",
                   layout("QGridLayout", "gridLayout_6",
                          item(scroll, 0, 1) + item(widget("DrawAllTracesWidget", "showTracesWidget"), 0, 0),
                          margins(1)),
                   '<property name="sizePolicy"><sizepolicy hsizetype="Preferred" vsizetype="Preferred">'
                   '<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy></property>'
                   + size_prop("minimumSize", 300, 100))
    tt_tab = tab("travTimeTab", "Travel times",
                 layout("QGridLayout", "gridLayout_7",
                        item(widget("QWidget", "widget",
                                    layout("QGridLayout", "gridLayout_4",
                                           item(widget("drawTTime", "travelTimePreview"), 0, 0), margins(11))), 0, 0),
                        margins(5)))
    att_tab = tab("attTab", "Amplitudes (log)",
                  layout("QGridLayout", "gridLayout_8", item(widget("plot_attenuation", "plotAttPreview"), 0, 0),
                         margins(11)), enabled=False)
    tt_tabs = widget("QTabWidget", "tt_at_tabs", tt_tab + att_tab, '<property name="currentIndex"><number>0</number></property>')
    pane1 = widget("QWidget", "tt_container", layout("QGridLayout", "gridLayout_2", item(tt_tabs, 0, 0), margins(2)),
                   size_prop("minimumSize", 10, 100))
    splitter = widget("QSplitter", "splitter", pane0 + pane1,
                      '<property name="orientation"><enum>Qt::Horizontal</enum></property>')
    parent_split = widget("QWidget", "parentOfSplit",
                          layout("QHBoxLayout", "horizontalLayout", item(splitter), margins(5)))
    push = widget("QPushButton", "pushButton",
                  props=string_prop("text", "", False) + size_prop("minimumSize", 0, 16)
                  + size_prop("maximumSize", 16777215, 16))
    boxes = (item(checkbox("showSimTT_CB", "Show computed Travel Times"), 0, 0)
             + item(checkbox("showAllPicksCB", "Show All Picks"), 0, 1)
             + item(checkbox("showSamplingWindCB", "Show amplitude sampling windows"), 0, 2)
             + item(checkbox("showTravelTimeCB", "Show Only Traces"), 3, 0)
             + item(checkbox("show_filtered_cb", "Show Filtered Traces", enabled=False), 3, 1)
             + item(checkbox("showUncertaintyCBox", "Show travel times tollerance"), 3, 2))
    checkpanel = widget("QWidget", "layout_of_checkbox",
                        layout("QGridLayout", "gridLayout", boxes, margins(None, 0, None, 0)),
                        size_prop("minimumSize", 0, 32))
    bottom = widget("QWidget", "parentBottomBoxBox",
                    layout("QVBoxLayout", "verticalLayout", item(push) + item(checkpanel), margins(0)))
    tab0 = tab("tab_3", "Traces",
               layout("QVBoxLayout", "verticalLayout_3", item(parent_split) + item(bottom),
                      margins(11), stretch="5,0"))
    target_tt = tab("tab_ttime", "Travel times",
                    layout("QGridLayout", "gridLayout_10",
                           item(widget("drawTTime", "target_tt_plot", props=bool_prop("enabled", False)), 0, 0),
                           margins(11)), enabled=True)
    target_att = tab("tab_atten", "Attenuation",
                     layout("QGridLayout", "gridLayout_11", item(widget("plot_attenuation", "target_att_plot"), 0, 0),
                            margins(11)), enabled=False)
    target_tabs = widget("QTabWidget", "tab_target_2", target_tt + target_att,
                         bool_prop("enabled", True) + '<property name="currentIndex"><number>1</number></property>')
    tab1 = tab("tab_2", "Target curves", layout("QGridLayout", "gridLayout_3", item(target_tabs, 0, 0), margins(11)))
    vtk_layout = layout("QVBoxLayout", "vtk_layout", item(widget("vtkViewer", "vtk_widget")),
                        '<property name="sizeConstraint"><enum>QLayout::SetMaximumSize</enum></property>', spacing=4)
    tab2 = tab("vtk_tab", "Tomographic profile", layout("QHBoxLayout", "horizontalLayout_3", item(vtk_layout), margins(11)),
               enabled=True)
    tabs = widget("QTabWidget", "tabWidget", tab0 + tab1 + tab2,
                  bool_prop("enabled", True) + '<property name="currentIndex"><number>1</number></property>')
    return widget("QWidget", "centralWidget", layout("QVBoxLayout", "verticalLayout_2", item(tabs), margins(11)))


def menu(name):
    title, enabled, items = MENUS[name]
    body = string_prop("title", title) + ("" if enabled else bool_prop("enabled", False))
    subs = "".join(menu(i) for i in items if i in MENUS)
    adds = "".join('<addaction name="%s"/>' % ("separator" if i == SEP else i) for i in items)
    return '<widget class="QMenu" name="%s">%s%s%s</widget>' % (name, body, subs, adds)


def action(name):
    text, shortcut, icon, tip, checkable, checked, enabled = A[name]
    props = ""
    if checkable:
        props += bool_prop("checkable", True)
    if checked:
        props += bool_prop("checked", True)
    if not enabled:
        props += bool_prop("enabled", False)
    if icon:
        props += icon_prop(icon)
    props += string_prop("text", text)
    if tip:
        props += string_prop("toolTip", tip)
    if shortcut:
        props += string_prop("shortcut", shortcut)
    return '<action name="%s">%s</action>' % (name, props)


def main():
    menubar = ('<widget class="QMenuBar" name="menuBar"><property name="geometry"><rect><x>0</x><y>0</y>'
               '<width>928</width><height>22</height></rect></property>'
               + bool_prop("nativeMenuBar", True)
               + "".join(menu(m) for m in MENU_BAR)
               + "".join('<addaction name="%s"/>' % m for m in MENU_BAR) + "</widget>")
    toolbars = ""
    for name, title, items in TOOLBARS:
        props = string_prop("windowTitle", title) if title else ""
        props += ('<attribute name="toolBarArea"><enum>TopToolBarArea</enum></attribute>'
                  '<attribute name="toolBarBreak"><bool>false</bool></attribute>')
        toolbars += '<widget class="QToolBar" name="%s">%s%s</widget>' % (
            name, props, "".join('<addaction name="%s"/>' % ("separator" if i == SEP else i) for i in items))
    status = '<widget class="QStatusBar" name="statusBar"/>'
    window_props = ('<property name="geometry"><rect><x>0</x><y>0</y><width>928</width><height>608</height></rect></property>'
                    '<property name="sizePolicy"><sizepolicy hsizetype="Minimum" vsizetype="Minimum">'
                    '<horstretch>0</horstretch><verstretch>0</verstretch></sizepolicy></property>'
                    + size_prop("minimumSize", 618, 467) + size_prop("baseSize", 309, 233)
                    + string_prop("windowTitle", "morvelian 2025.0"))
    custom = "".join(
        "<customwidget><class>%s</class><extends>QWidget</extends><header>%s</header>%s</customwidget>"
        % (cls, header, "<container>1</container>" if cls == "DrawAllTracesWidget" else "")
        for cls, header in (("drawTraces", "traces/drawtraces.h"), ("DrawAllTracesWidget", "traces/drawalltraceswidget.h"),
                            ("drawTTime", "traces/drawttime.h"), ("plot_attenuation", "views/plot_attenuation.h"),
                            ("vtkViewer", "views/vtkviewer.h")))
    ui = ('<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0"><class>morvelian_MainWindows</class>'
          '<widget class="QMainWindow" name="morvelian_MainWindows">' + window_props + central() + menubar
          + toolbars + status + "".join(action(n) for n in ORDER) + "</widget>"
          '<layoutdefault spacing="6" margin="11"/><customwidgets>' + custom + "</customwidgets>"
          "<resources/><connections/></ui>\n")
    # Indent for readable diffs.
    import xml.dom.minidom
    pretty = xml.dom.minidom.parseString(ui).toprettyxml(indent=" ", encoding="UTF-8").decode("utf-8")
    with open(OUT, "w", encoding="utf-8") as out:
        out.write("\n".join(line for line in pretty.splitlines() if line.strip()) + "\n")


if __name__ == "__main__":
    main()
