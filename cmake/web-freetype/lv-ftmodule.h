/* The FreeType modules the page's fonts need: TrueType outlines (sfnt, truetype), the auto-hinter that light
 * hinting uses (as on the desktop) and the anti-aliased renderer. No Type 1, CFF, bitmap or SVG fonts. */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
/* EOF */
