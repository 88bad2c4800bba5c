# End-to-end tests of the widget area: kelvo_add_e2e(<name> <script>)
