/*
 * Supplies the application's drawing style as a LookAndFeel_V2 subclass that overrides painting
 * and font choice for scrollbars, buttons, tick boxes, text editors, alert boxes, menus, combo
 * boxes, labels, sliders, tooltips, table headers and progress bars, and inherits everything else.
 * The instance is reached through the singleton macro. Being DeletedAtShutdown, it is destroyed by
 * the framework's shutdown sweep rather than by the code that uses it. Fonts named with
 * typefaceName go through getTypefaceForFont, next to the four embedded-face members, and
 * houseFont builds such fonts. The private static helpers shade the discs and pointers of tick
 * boxes and slider thumbs, and SliderLabelComp is the text box that createSliderTextBox hands to
 * sliders.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The house style that draws every window of the application: flat light surfaces, blue
    buttons, grey text, and the Source Sans Pro faces that the executable carries inside itself.

    Anything not overridden here is drawn by LookAndFeel_V2.
*/
class QuorvexLookAndFeel  : public juce::LookAndFeel_V2,
                            public juce::DeletedAtShutdown
{
public:
    QuorvexLookAndFeel();
    ~QuorvexLookAndFeel() override;

    // With the flag false, getInstance may build a fresh instance even after the previous one has
    // been deleted, for example by the DeletedAtShutdown sweep.
    JUCE_DECLARE_SINGLETON (QuorvexLookAndFeel, false)

    /** The family name that font requests use to reach the embedded faces. */
    static const juce::String typefaceName;

    /** A plain font of the given height in the embedded family. */
    static juce::Font houseFont (float height);

    //==============================================================================
    bool areScrollbarButtonsVisible() override;
    void drawScrollbarButton (juce::Graphics&, juce::ScrollBar&, int width, int height, int buttonDirection,
                              bool isScrollbarVertical, bool shouldDrawButtonAsHighlighted,
                              bool shouldDrawButtonAsDown) override;
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;
    int getDefaultScrollbarWidth() override;

    // The framework calls this to resolve the face behind a Font, which is where requests for
    // typefaceName meet the four embedded-face members declared below.
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled,
                      bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    void drawMenuBarBackground (juce::Graphics&, int width, int height, bool isMouseOverBar,
                                juce::MenuBarComponent&) override;
    juce::Font getMenuBarFont (juce::MenuBarComponent&, int itemIndex, const juce::String& itemText) override;
    void drawMenuBarItem (juce::Graphics&, int width, int height, int itemIndex, const juce::String& itemText,
                          bool isMouseOverItem, bool isMenuOpen, bool isMouseOverBar,
                          juce::MenuBarComponent&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isMouseButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;
    // Returns a new SliderLabelComp carrying copies of the slider's text-box and editor colours,
    // and the slider takes ownership of the returned pointer.
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

    void drawTableHeaderBackground (juce::Graphics&, juce::TableHeaderComponent&) override;
    void drawTableHeaderColumn (juce::Graphics&, juce::TableHeaderComponent&, const juce::String& columnName,
                                int columnId, int width, int height, bool isMouseOver, bool isMouseDown,
                                int columnFlags) override;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                          double progress, const juce::String& textToShow) override;

    //==============================================================================
    /** A slider's text box; it keeps wheel events from scrolling the slider's parent. */
    class SliderLabelComp  : public juce::Label
    {
    public:
        SliderLabelComp();

        // The body is empty, so a wheel gesture over the text box ends here instead of reaching
        // the default handling, which forwards it to the parent.
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    };

private:
    // Turns a base colour plus hover and press flags into the fill shade, and the tick box, combo
    // box and slider drawing all pass their colours through it.
    static juce::Colour baseColourForState (juce::Colour colour, bool hasFocus,
                                            bool isMouseOver, bool isPressed);
    // Fills a disc with a vertical gradient, brightened at the top, and the thickness only sets a
    // minimum size below which nothing is drawn.
    static void fillShadedCircle (juce::Graphics&, float x, float y, float diameter,
                                  juce::Colour colour, float outlineThickness);
    // Draws a pointer in the square of side diameter at (x, y), turned by direction quarter turns
    // about the square's centre.
    static void fillShadedPointer (juce::Graphics&, float x, float y, float diameter,
                                   juce::Colour colour, float outlineThickness, int direction);

    void setColourScheme();

    // Null when a face could not be loaded; then the family falls back to the framework's lookup.
    juce::Typeface::Ptr regularTypeface, italicTypeface, boldTypeface, boldItalicTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuorvexLookAndFeel)
};
